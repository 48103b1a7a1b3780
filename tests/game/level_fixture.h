#pragma once
// A level built in code from the pieces a scene file of the game holds: the
// manager object (event hub, match controller, UI, sound), the virtual camera
// with its effects, a joystick, the player from the game's template and, as a
// test asks, spot guns, enemies, pickups, walls, a floor and its navigation
// mesh. Everything is put in place before the first component wakes, as when
// a scene file is read.
//
// Two levels come ready-made:
//  - build(): "Level1" for the match, the UI, health and the player's own
//    decisions. There is no floor: the player hovers at y = 1 without gravity,
//    his shooter on with twelve bullets. The enemies are listed in the match
//    controller but their controllers are off, so only the fields and lookups
//    the match uses are at work. `beforeWake` adds what a test needs on top.
//  - begin() ... finish(): "Arena" for fights. A floor with a navigation mesh,
//    the player on it with his shooter off until armed, and enemies from the
//    game's template that think for themselves.
// Fixtures with a level of their own (MeleeArena) put it together from the
// same pieces.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/services.h"
#include "engine/input/joystick.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/characters/melee_range.h"
#include "game/enemies/chasing_enemy.h"
#include "game/enemies/enemy_body.h"
#include "game/enemies/enemy_sight.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/player/closest_enemy_tracker.h"
#include "game/characters/health.h"
#include "game/player/player_controller.h"
#include "game/player/player_melee.h"
#include "game/weapons/weapon_table.h"
#include "game/weapons/shooter.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/level_ui.h"
#include "game/presentation/sound_manager.h"
#include "game/weapons/pickup_trigger.h"
#include "game/characters/range_ring.h"
#include "tests/game/game_test_support.h"

namespace rb::test {

class LevelFixture : public GameTest {
protected:
    // The shipped content with its build list. Only the level manager reads
    // the list, and neither level has one, so it is the same for both.
    void SetUp() override;

    // The ready-made level: `enemyCount` listed enemies and `spotCount` spot guns.
    void build(int enemyCount = 0, int spotCount = 2);
    // The ready-made arena: begin() puts the floor, managers and player in
    // place, a test adds enemies, guns and walls, finish() wakes it all.
    void begin(vec3 playerAt = vec3(0.f));
    void finish();

    // The pieces, in the order a level is put together.

    // An empty scene of that name that holds back wake-up until wake().
    void startScene(const std::string& name);
    // A floor of `size` by `size` units whose top is at y = 0.
    void buildFloor(float size);
    // What differs between the two levels' manager objects.
    struct ManagerOptions {
        // The gun icon, fade overlay, in-game panel and tutorial hand the UI
        // touches at level begin and on the win.
        bool levelUi = true;
        // The ticking timer's source starts itself when its object is switched on.
        bool timerPlaysOnAwake = true;
    };
    // The manager object, the virtual camera with its effects and the joystick;
    // without options, everything the ready-made level has.
    void buildManagers(ManagerOptions options);
    void buildManagers();
    // The player from the game's template with 100 hit points, the round
    // figure the tests' hits count down from; the pointers below are his.
    void buildPlayer(vec3 at);
    // `count` inactive pickups, listed as spot guns and as guns the enemies may fetch.
    void addSpotGuns(int count);
    // A navigation surface over the static colliders, built when the scene wakes.
    void buildNavigation();
    // Lets the held-back components wake and activates every object.
    void wake();

    // An enemy from the game's template (or another enemy template), watching
    // the player, listed in the match controller.
    EnemyBody& addEnemy(vec3 at, float yawDegrees = 0.f, const std::string& tmpl = "templates/enemy.json");
    // A bare enemy listed in the match controller, its controller disabled.
    EnemyBody& addListedEnemy(vec3 at);
    // A gun pickup listed as a spot gun and as a gun the enemies may fetch.
    SceneObject& addGun(vec3 at, bool active = true, const std::string& tmpl = "templates/gun_pickup.json");
    // The player's first push as the match sees it (Gamestart), after the
    // first frame (the listeners subscribe then): until it enemies stand
    // idle and nobody is sent for a weapon.
    void startMatch() { events->gameStarted.raise(); }
    // Arms the player with a pistol (or the rifle) through the hub, as the pickups do.
    void armPlayer(int bullets, bool rifle = false);

    SceneObject& box(const std::string& name, vec3 at, vec3 size);
    SceneObject& child(SceneObject& parent, const std::string& name, bool active = true);
    SceneObject& spawnTemplate(const std::string& path, vec3 at, quat rot = quat(1, 0, 0, 0));
    SceneObject& spawnTemplate(const std::string& path, vec3 at, float yawDegrees);
    TemplateRef templ(const std::string& path);

    void stickTo(vec2 v) { engine->services().input.joystick = v; }
    double gameTime() const { return engine->time().time; }
    static double timeOf(const std::string& record) {
        auto at = record.find("\"t\":");
        return std::stod(record.substr(at + 4));
    }
    static float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }
    int count(std::initializer_list<std::string> parts) const { return int(traced(parts).size()); }
    int raised(const std::string& name) const { return count({"\"kind\":\"event\"", "\"name\":\"" + name + "\""}); }
    int sounds(const std::string& op) const { return count({"\"kind\":\"sound\"", "\"op\":\"" + op + "\""}); }
    int triggers(const std::string& object, const std::string& trigger) const {
        return count({"\"kind\":\"anim\"", "\"object\":\"" + object + "\"", "\"trigger\":\"" + trigger + "\""});
    }
    int triggers(const std::string& trigger) const { return triggers("Player", trigger); }

    // Runs in build() after everything else is in place, before anything wakes.
    std::function<void()> beforeWake;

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
    Animator* animator = nullptr;
    PlayerController* player = nullptr;
    Health* health = nullptr;
    Shooter* shooting = nullptr;
    PlayerMelee* melee = nullptr;
    PlayerMeleeRange* gizmos = nullptr;
    TextMesh* playerLabel = nullptr;
    // The equipped player's shooting ring and its sprite.
    SpriteRenderer* ringSprite = nullptr;
    RangeRing* ring = nullptr;
    // Every spot gun and enemy added since the test began, across rebuilds.
    std::vector<SceneObject*> spots;
    std::vector<EnemyBody*> enemies;
};

}  // namespace rb::test
