/*
 * Test fixture base that assembles a playable scene in memory and hands its parts to tests as
 * plain pointers. build() runs the helpers in a fixed order, because later steps read pointers set
 * by earlier ones: buildManagers() sets the match controller and joystick, buildPlayer() takes the
 * joystick, and addEnemy() needs the match controller and the player's health. Only then is the
 * whole tree woken. Tests drive it through stickTo() and judge results mostly by counting entries
 * in the engine's trace.
 */
#pragma once
// A small level built in code: the manager object with the event hub, match
// controller, UI and sound, a player with its hand models, ring, label and
// health bar, a joystick, spot guns and optional enemies. Each test changes
// what it needs before the first frame.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/services.h"
#include "engine/input/joystick.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/player/health.h"
#include "game/player/player_melee.h"
#include "game/player/player_controller.h"
#include "game/player/shooter.h"
#include "game/player/closest_enemy_tracker.h"
#include "game/player/player_melee_range.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/level_ui.h"
#include "game/presentation/sound_manager.h"
#include "game/world/pickup_trigger.h"
#include "tests/game/game_test_support.h"

namespace rb::test {

// The pointers are null until build() has run. It appends to spots and enemies without clearing
// them, so one test should build only once; a second call would mix objects of two scenes.
class MiniLevel : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useContent("");
    }

    // The active flag is set before the caller adds components, so parts of a hidden child are
    // added to an object that is already inactive.
    SceneObject& child(SceneObject& parent, const std::string& name, bool active = true) {
        SceneObject& o = scene->createObject(name, &parent);
        o.setActive(active);
        return o;
    }

    // Builds the level with wake-up held back, so every field is in place
    // when the components first run (as when a scene file is read).
    void build(int enemyCount = 0, int spotCount = 2) {
        // The scene has to exist with its wake-up suspended before the first object is added,
        // otherwise components could run with their references still null.
        scene = &emptyScene("Level1");
        scene->suspendWake();
        buildManagers();
        buildPlayer();
        for (int i = 0; i < spotCount; ++i) {
            SceneObject& spot = scene->createObject("SpotGun" + std::to_string(i + 1));
            spot.setActive(false);
            // Spots stand in a row: the first at x = 3, the second at x = 6, both at z = 4.
            spot.transform().setPosition(vec3(3.f * float(i + 1), 0.5f, 4.f));
            spot.addComponent<PickupTrigger>();
            spots.push_back(&spot);
            // Both lists hold the same objects, so a spot switched on through one list is also
            // active when looked up through the other.
            gm->spotguns.push_back(&spot);
            gm->Gunsinscene.push_back(&spot);
        }
        // Three enemies would stand at x = -4 with z = 0, 2 and 4; with the default of none, the
        // controller's enemy list stays empty.
        for (int i = 0; i < enemyCount; ++i) addEnemy(vec3(-4.f, 1.f, 2.f * float(i)));
        // The last chance to change fields: everything exists, nothing has woken. The check
        // matters because calling an empty std::function throws.
        if (beforeWake) beforeWake();
        scene->resumeWake();
        // The loop walks a copy of the root list, so a component that adds or removes root objects
        // while waking cannot upset the iteration.
        for (auto* root : std::vector<SceneObject*>(scene->roots())) scene->activateTree(*root);
    }

    void buildManagers() {
        managers = &scene->createObject("Managers");
        events = &managers->addComponent<EventHub>();
        gm = &managers->addComponent<MatchController>();
        gui = &managers->addComponent<LevelUi>();
        SceneObject& kills = child(*managers, "Kills");
        gui->Ui_items.indicators.remainingkillstxt = &kills.addComponent<Text>();
        // What the UI touches at level begin and on the win, so it starts cleanly.
        gui->Ui_items.indicators.gunimg = &child(*managers, "GunIcon").addComponent<Image>();
        gui->Ui_items.Images.transition = &child(*managers, "Transition", false).addComponent<CanvasGroup>();
        gui->Ui_items.panels.IngamePanel = &child(*managers, "IngamePanel");
        gui->Ui_items.panels.handgesture = &child(*managers, "Hand");
        sound = &managers->addComponent<SoundManager>();
        sound->sounds = std::make_shared<SoundList>();
        // Twelve separate clips make indices 0 to 11 valid, so sounds can be picked by index
        // without any audio file.
        for (int i = 0; i < 12; ++i) sound->sounds->sounds.push_back(std::make_shared<AudioClip>());
        sound->sfxsource = &child(*managers, "Sfx").addComponent<AudioSource>();
        sound->footstepSource = &child(*managers, "Footsteps").addComponent<AudioSource>();
        sound->musicsource = &child(*managers, "Music").addComponent<AudioSource>();
        // The ticking source gets an object of its own that starts inactive, apart from the other
        // sources, whose objects are active from the start.
        SceneObject& timer = child(*managers, "TimerSound", false);
        AudioSource& ticking = timer.addComponent<AudioSource>();
        ticking.loop = true;
        ticking.playOnAwake = true;
        ticking.clip = std::make_shared<AudioClip>();
        sound->timersource = &ticking;

        SceneObject& cam = scene->createObject("VirtualCamera");
        vcam = &cam.addComponent<VirtualCamera>();
        shake = &cam.addComponent<CameraEffects>();
        shake->amplitude = 2.f;
        shake->timer = 0.3f;
        shake->tweeetime = 1.f;

        SceneObject& ui = scene->createObject("UI");
        // buildPlayer() copies this pointer into the player, so it must be set by then.
        stick = &child(ui, "Joystick").addComponent<Joystick>();
    }

    void buildPlayer() {
        playerObj = &scene->createObject("Player");
        playerObj->setTag("player");
        playerObj->transform().setPosition(vec3(0.f, 1.f, 0.f));
        body = &playerObj->addComponent<Rigidbody>();
        // This level has no floor, so with gravity on the player would drop from his start height
        // of 1.
        body->useGravity = false;
        body->freezeRotation = true;
        playerObj->addComponent<CapsuleCollider>();
        animator = &playerObj->addComponent<Animator>();
        player = &playerObj->addComponent<PlayerController>();
        health = &playerObj->addComponent<Health>();
        shooting = &playerObj->addComponent<Shooter>();
        shooting->player = player;
        shooting->bulletscount = 12;
        melee = &playerObj->addComponent<PlayerMelee>();
        playerObj->addComponent<ClosestEnemyTracker>().playerScript = player;
        gizmos = &playerObj->addComponent<PlayerMeleeRange>();

        player->joystick = stick;
        player->speed = 6.f;
        player->otherAttacks = melee;
        // All the hand models start inactive, matching a player who holds nothing; a test that
        // wants him armed has to change that itself.
        player->Guninhand = &child(*playerObj, "Gun", false);
        player->batinhand = &child(*playerObj, "Bat", false);
        player->chairInHand = &child(*playerObj, "Chair", false);
        player->lampinHand = &child(*playerObj, "Lamp", false);
        player->plantinhand = &child(*playerObj, "Plant", false);
        player->riffle = &child(*playerObj, "Riffle", false);
        player->radar = &child(*playerObj, "Radar", false);
        SceneObject& label = child(*playerObj, "BulletText", false);
        label.addComponent<TextMesh>();
        // The player keeps the label's object, whereas the melee ring below is handed over as its
        // sprite component.
        player->Bullettxt = &label;
        SceneObject& meleeImage = child(*playerObj, "MeleeImage", false);
        gizmos->radarimg = &meleeImage.addComponent<SpriteRenderer>();

        health->isplayer = true;
        health->health = 100;
        // The template is made in memory with nothing but a name in its JSON. addEnemy() assigns
        // the same ragdoll to each enemy, so player and enemies share this one template.
        health->ragdoll.tmpl = std::make_shared<Template>(
            Template{"templates/test_ragdoll.json", std::make_shared<Json>(Json{{"name", "Ragdoll"}})});
        SceneObject& holder = child(*playerObj, "HealthBar");
        health->healthrenderer = &child(holder, "Bar").transform();
    }

    // Can also be called by a test after build(), since it registers the enemy both here and with
    // the match controller. Names follow the list size: the first is Enemy1, the next Enemy2.
    EnemyController& addEnemy(vec3 at) {
        SceneObject& e = scene->createObject("Enemy" + std::to_string(enemies.size() + 1));
        e.setTag("enemy");
        e.transform().setPosition(at);
        NavMeshAgent& agent = e.addComponent<NavMeshAgent>();
        EnemyController& ctrl = e.addComponent<EnemyController>();
        ctrl.navMesh = &agent;
        // The controller's own decisions are not under test here: only the
        // fields and lookups the match controller uses.
        ctrl.setEnabled(false);
        Health& h = e.addComponent<Health>();
        h.health = 10;
        h.ragdoll = health->ragdoll;
        // The inner call makes the HealthBar holder under the enemy and the outer one puts Bar
        // inside it, the same nesting as on the player.
        h.healthrenderer = &child(child(e, "HealthBar"), "Bar").transform();
        enemies.push_back(&ctrl);
        gm->enemies.push_back(&ctrl);
        return ctrl;
    }

    // Writes the input service's value directly, without going through the Joystick component.
    void stickTo(vec2 v) { engine->services().input.joystick = v; }
    int count(std::initializer_list<std::string> parts) const { return int(traced(parts).size()); }
    // The fragment includes the closing quote, so raised("Gamestart") does not count an event
    // whose name merely begins that way.
    int raised(const std::string& name) const { return count({"\"kind\":\"event\"", "\"name\":\"" + name + "\""}); }
    int sounds(const std::string& op) const { return count({"\"kind\":\"sound\"", "\"op\":\"" + op + "\""}); }
    int triggers(const std::string& trigger) const {
        // Tied to the object name given in buildPlayer(); renaming the player there would make
        // this count zero.
        return count({"\"kind\":\"anim\"", "\"object\":\"Player\"", "\"trigger\":\"" + trigger + "\""});
    }
    double gameTime() const { return engine->time().time; }

    // Must be assigned before build() is called, which runs it once; setting it later has no
    // effect.
    std::function<void()> beforeWake;
    Scene* scene = nullptr;
    SceneObject* managers = nullptr;
    EventHub* events = nullptr;
    MatchController* gm = nullptr;
    LevelUi* gui = nullptr;
    SoundManager* sound = nullptr;
    VirtualCamera* vcam = nullptr;
    CameraEffects* shake = nullptr;
    Joystick* stick = nullptr;
    SceneObject* playerObj = nullptr;
    Rigidbody* body = nullptr;
    Animator* animator = nullptr;
    PlayerController* player = nullptr;
    Health* health = nullptr;
    Shooter* shooting = nullptr;
    PlayerMelee* melee = nullptr;
    PlayerMeleeRange* gizmos = nullptr;
    // Index i holds the object named SpotGun followed by i + 1, so spots[0] is SpotGun1.
    std::vector<SceneObject*> spots;
    std::vector<EnemyController*> enemies;
};

}  // namespace rb::test
