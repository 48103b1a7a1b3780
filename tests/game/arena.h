/*
 * Builds a playable scene object by object for the tests that derive from it, and keeps pointers
 * into that scene. begin() opens an empty scene with waking held back and makes the floor, the
 * managers and the player. The test then adds its boxes, guns and enemies, and finish() adds the
 * navigation surface and wakes the whole. The other building helpers need begin() first, because
 * they work through the pointers it fills. The counting helpers near the end search trace records,
 * so a test can check events, sounds and animation triggers.
 */
#pragma once
// A small arena built in code from the game's own templates: a floor with a
// navigation mesh, the manager object (event hub, match controller, UI,
// sound), the camera effects, a joystick, a player with hand models, ring,
// label and health bar, and enemies, pickups and walls as a test asks.
// Everything is put in place before the first component wakes, as when a
// scene file is read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/virtual_camera.h"
#include "engine/input/joystick.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_sight.h"
#include "game/enemies/enemy_melee_range.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/player/health.h"
#include "game/player/player_melee.h"
#include "game/player/player_controller.h"
#include "game/player/shooter.h"
#include "game/player/player_melee_range.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/level_ui.h"
#include "game/presentation/sound_manager.h"
#include "game/world/pickup_trigger.h"
#include "game/world/range_ring.h"
#include "tests/engine/test_support.h"

namespace rb::test {

class Arena : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base set-up runs first because this line already uses engine. Paths such as
        // templates/enemy.json are looked up under this root.
        engine->content().setRoot(sourceDir() + "/content");
    }

    // Starts building: the floor, managers, camera effects and the player.
    void begin(vec3 playerAt = vec3(0.f)) {
        scene = &emptyScene("Arena");
        // The build steps set many fields after adding the component, as with player->joystick.
        // Woken on the spot, a component could read a pointer that is still null.
        scene->suspendWake();
        // The centre lies 0.5 down and the box is 1 high, so the top face is at y = 0. It reaches
        // from -15 to 15 in x and z.
        floor = &box("Floor", vec3(0, -0.5f, 0), vec3(30, 1, 30));
        // This must come before buildPlayer(), which copies the stick pointer into the player.
        buildManagers();
        buildPlayer(playerAt);
    }
    // Wakes everything; the navigation mesh is built from the static colliders.
    void finish() {
        // Walls that the mesh has to take into account must be added before this call.
        SceneObject& nav = scene->createObject("Navigation");
        NavMeshSurface& surface = nav.addComponent<NavMeshSurface>();
        surface.agentRadius = 0.4f;
        scene->resumeWake();
        // The loop runs over a copy of the root list, so a component that creates a root object as
        // it wakes cannot upset the iteration.
        for (auto* root : std::vector<SceneObject*>(scene->roots())) scene->activateTree(*root);
    }

    // The position is the centre and the size the full extent: a wall 2 high that stands on the
    // floor needs y = 1. It has a collider only, so nothing is drawn.
    SceneObject& box(const std::string& name, vec3 at, vec3 size) {
        SceneObject& o = scene->createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    // An inactive child can still be given components, which is how the hand models, ring and
    // labels are wired while switched off.
    SceneObject& child(SceneObject& parent, const std::string& name, bool active = true) {
        SceneObject& o = scene->createObject(name, &parent);
        o.setActive(active);
        return o;
    }
    // The default rotation is the identity, since glm's quat takes w first. The path must load,
    // because the result is dereferenced straight away.
    SceneObject& spawnTemplate(const std::string& path, vec3 at, quat rot = quat(1, 0, 0, 0)) {
        auto t = engine->content().loadTemplate(path);
        return *engine->content().instantiate(*scene, *t, at, rot);
    }
    // Puts nothing in the scene, unlike spawnTemplate(). The shooter and the health component take
    // their templates in this form.
    TemplateRef templ(const std::string& path) { return TemplateRef{engine->content().loadTemplate(path)}; }

    void buildManagers() {
        managers = &scene->createObject("Managers");
        events = &managers->addComponent<EventHub>();
        gm = &managers->addComponent<MatchController>();
        gui = &managers->addComponent<LevelUi>();
        gui->Ui_items.indicators.remainingkillstxt = &child(*managers, "Kills").addComponent<Text>();
        sound = &managers->addComponent<SoundManager>();
        sound->sounds = std::make_shared<SoundList>();
        // Fills indexes 0 to 11 with empty clips. A test that needs a higher index has to add
        // clips itself.
        for (int i = 0; i < 12; ++i) sound->sounds->sounds.push_back(std::make_shared<AudioClip>());
        sound->sfxsource = &child(*managers, "Sfx").addComponent<AudioSource>();
        sound->footstepSource = &child(*managers, "Footsteps").addComponent<AudioSource>();
        sound->musicsource = &child(*managers, "Music").addComponent<AudioSource>();
        // The looping source has an inactive child object to itself, so it can be switched without
        // touching the other sources.
        SceneObject& timer = child(*managers, "TimerSound", false);
        AudioSource& ticking = timer.addComponent<AudioSource>();
        ticking.loop = true;
        ticking.clip = std::make_shared<AudioClip>();
        sound->timersource = &ticking;

        SceneObject& cam = scene->createObject("VirtualCamera");
        vcam = &cam.addComponent<VirtualCamera>();
        shake = &cam.addComponent<CameraEffects>();
        // The camera tests reckon with these same figures: a shake of amplitude 2 that is over
        // after 0.3 s, a start zoom of 1 s and a finish close-up of tweeetime + 2 = 3 s.
        shake->amplitude = 2.f;
        shake->timer = 0.3f;
        shake->tweeetime = 1.f;

        stick = &child(scene->createObject("UI"), "Joystick").addComponent<Joystick>();
    }

    void buildPlayer(vec3 at) {
        playerObj = &scene->createObject("Player");
        playerObj->setTag("player");
        playerObj->transform().setPosition(at);
        body = &playerObj->addComponent<Rigidbody>();
        body->useGravity = false;
        body->freezeRotation = true;
        CapsuleCollider& capsule = playerObj->addComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        // Half the height, 1.8 / 2 = 0.9, so the capsule stands on the object's origin and a
        // player placed at y = 0 touches the floor's top.
        capsule.center = vec3(0, 0.9f, 0);
        playerAnim = &playerObj->addComponent<Animator>();
        playerAnim->controller = engine->content().load<AnimatorController>("animations/character.json");
        player = &playerObj->addComponent<PlayerController>();
        health = &playerObj->addComponent<Health>();
        shooting = &playerObj->addComponent<Shooter>();
        melee = &playerObj->addComponent<PlayerMelee>();
        gizmos = &playerObj->addComponent<PlayerMeleeRange>();

        player->joystick = stick;
        player->speed = 6.f;
        player->otherAttacks = melee;
        SceneObject& gun = child(*playerObj, "Gun", false);
        gun.transform().setLocalPosition(vec3(0.3f, 1.1f, 0.5f));
        SceneObject& muzzle = child(gun, "Muzzle");
        // Offsets add up along the tree: for an unturned player this point is at (0.3, 1.1, 0.5 +
        // 0.4 = 0.9) from him, and the rifle's muzzle below at z = 0.5 + 0.6 = 1.1.
        muzzle.transform().setLocalPosition(vec3(0, 0, 0.4f));
        player->Guninhand = &gun;
        player->batinhand = &child(*playerObj, "Bat", false);
        player->chairInHand = &child(*playerObj, "Chair", false);
        player->lampinHand = &child(*playerObj, "Lamp", false);
        player->plantinhand = &child(*playerObj, "Plant", false);
        SceneObject& rifle = child(*playerObj, "Riffle", false);
        rifle.transform().setLocalPosition(vec3(0.3f, 1.1f, 0.5f));
        SceneObject& rmuzzle = child(rifle, "Muzzle");
        rmuzzle.transform().setLocalPosition(vec3(0, 0, 0.6f));
        player->riffle = &rifle;

        // The player's shooting ring: the sprite on the ring, the trigger below it.
        SceneObject& radar = child(*playerObj, "Radar", false);
        ringSprite = &radar.addComponent<SpriteRenderer>();
        // As a child of the radar object the trigger is off whenever the radar is, so one switch
        // governs both the sprite and the zone.
        SceneObject& trig = child(radar, "Trigger");
        SphereCollider& zone = trig.addComponent<SphereCollider>();
        zone.isTrigger = true;
        zone.radius = 6.f;
        ring = &trig.addComponent<RangeRing>();
        ring->Enemy = RangeRing::enemy::cpu;
        ring->thisobj = playerObj;
        player->radar = &radar;

        SceneObject& label = child(*playerObj, "BulletText", false);
        playerLabel = &label.addComponent<TextMesh>();
        player->Bullettxt = &label;
        SceneObject& meleeImage = child(*playerObj, "MeleeImage", false);
        gizmos->radarimg = &meleeImage.addComponent<SpriteRenderer>();

        // These are the muzzles' own transforms and not copied positions, so the shot points move
        // and turn with the player.
        shooting->instantiation_point = &muzzle.transform();
        shooting->launcherpoint = &rmuzzle.transform();
        shooting->Bullet_prefab = templ("templates/bullet.json");
        shooting->launcher_prefab = templ("templates/rifle_projectile.json");
        shooting->gun = &gun.transform();
        shooting->muzzle = &muzzle.addComponent<ParticleSystem>();
        shooting->rflash = &rmuzzle.addComponent<ParticleSystem>();
        shooting->shooting_time = 0.5f;
        shooting->bulletscount = 0;
        // The player starts unarmed: no bullets, a disabled shooter and inactive hand models.
        // armPlayer() sets only the bullet count itself and leaves the rest to the listeners of
        // the event.
        shooting->setEnabled(false);

        health->isplayer = true;
        health->health = 100;
        health->ragdoll = templ("templates/ragdoll_player.json");
        SceneObject& holder = child(*playerObj, "HealthBar");
        health->healthrenderer = &child(holder, "Bar").transform();
    }

    // An enemy from the game's template, watching the player, listed in the match controller.
    EnemyController& addEnemy(vec3 at, float yawDegrees = 0.f) {
        SceneObject& e = spawnTemplate("templates/enemy.json", at, fromEuler(vec3(0, yawDegrees, 0)));
        // Numbered from 1 in the order of adding. This is the object name to pass to triggers().
        e.setName("Enemy" + std::to_string(enemies.size() + 1));
        // The player exists only in the built scene, so both watching components are given his
        // transform here.
        e.getComponent<EnemySight>()->player = &playerObj->transform();
        e.getComponent<EnemyMeleeRange>()->player = &playerObj->transform();
        EnemyController* c = e.getComponent<EnemyController>();
        enemies.push_back(c);
        // The match controller has a list of its own: a test may clear gm->enemies and still reach
        // the first enemy as enemies[0].
        gm->enemies.push_back(c);
        return *c;
    }
    // A gun pickup listed as a spot gun and as a gun the enemies may fetch.
    SceneObject& addGun(vec3 at, bool active = true, const std::string& tmpl = "templates/gun_pickup.json") {
        SceneObject& g = spawnTemplate(tmpl, at);
        // An inactive gun still goes into both lists, so a test can switch it on later.
        g.setActive(active);
        gm->spotguns.push_back(&g);
        gm->Gunsinscene.push_back(&g);
        return g;
    }

    // Arms the player with a pistol through the hub, as the pistol pickup does.
    void armPlayer(int bullets, bool rifle = false) {
        // Set before the event is raised, so a listener that reads the count already finds the new
        // value.
        shooting->bulletscount = bullets;
        if (rifle) events->player_rifle.raise();
        else events->player_havethe_gun.raise();
    }

    // Skips the four characters of the key and reads up to the first one that is not part of a
    // number: a record with "t":1.25, gives 1.25. The record must hold that key.
    static double timeOf(const std::string& record) {
        auto at = record.find("\"t\":");
        return std::stod(record.substr(at + 4));
    }
    // The parts are pieces of the record's JSON text, so their quotes and spacing must match the
    // way it is written.
    int count(std::initializer_list<std::string> parts) const { return int(traced(parts).size()); }
    int raised(const std::string& name) const { return count({"\"kind\":\"event\"", "\"name\":\"" + name + "\""}); }
    int sounds(const std::string& op) const { return count({"\"kind\":\"sound\"", "\"op\":\"" + op + "\""}); }
    // The closing quote belongs to the piece searched for, so asking for Enemy1 does not also
    // count Enemy10.
    int triggers(const std::string& object, const std::string& trigger) const {
        return count({"\"kind\":\"anim\"", "\"object\":\"" + object + "\"", "\"trigger\":\"" + trigger + "\""});
    }
    // Leaves out the height: from (0, 0, 0) to (3, 7, 4) it gives 5.
    static float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

    // The scene owns the objects and components; these are plain pointers, null until begin() has
    // run.
    Scene* scene = nullptr;
    SceneObject* floor = nullptr;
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
    Animator* playerAnim = nullptr;
    PlayerController* player = nullptr;
    Health* health = nullptr;
    Shooter* shooting = nullptr;
    PlayerMelee* melee = nullptr;
    PlayerMeleeRange* gizmos = nullptr;
    SpriteRenderer* ringSprite = nullptr;
    RangeRing* ring = nullptr;
    TextMesh* playerLabel = nullptr;
    // In order of adding. An enemy destroyed during the test is not taken out, so its pointer must
    // not be followed afterwards.
    std::vector<EnemyController*> enemies;
};

}  // namespace rb::test
