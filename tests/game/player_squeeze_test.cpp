// Enemies crowding the player against a wall of a shipped level: however
// they shove (walked by the navigation, which nothing stops), the player
// stays standing on the floor and out of the walls.
#include "engine/core/services.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/scene_manager.h"
#include "game/enemies/enemy_body.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "tests/game/game_test_support.h"

namespace rb::test {
namespace {

constexpr float kCoreRadius = 0.3f;  // the capsule's radius (0.4) less what a resting contact may sink in

class PlayerSqueeze : public ShippedGameTest {
protected:
    // Level geometry (no body, not a trigger) reaching into the capsule's core.
    std::string insideGeometry(vec3 feet) const {
        for (float up : {0.5f, 0.92f, 1.4f}) {
            Collider* found[8];
            int n = physics::overlapSphere(feet + vec3(0, up, 0), kCoreRadius, found, 8);
            for (int i = 0; i < n; ++i)
                if (!found[i]->isTrigger && !found[i]->attachedRigidbody()) return found[i]->object().name();
        }
        return "";
    }
};

struct Squeeze {
    const char* level;
    vec3 along;  // from the player's start towards the wall
    bool stunned;
    bool slowMotion = false;  // a lamp's hit: a quarter of the speed, steps of 0.005
};

TEST_F(PlayerSqueeze, EnemiesShovingThePlayerIntoAWallNeverPushItInOrThroughTheFloor) {
    // Levels with two enemies or more (Level1 and Level2 have one).
    const Squeeze cases[] = {
        {"Level3", {0, 0, 1}, true}, {"Level3", {0, 0, 1}, false},      {"Level4", {0, 0, -1}, true},
        {"Level5", {1, 0, 0}, true}, {"Level3", {0, 0, 1}, true, true}, {"Level4", {0, 0, -1}, false, true},
    };
    for (const Squeeze& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.level << (c.stunned ? ", stunned" : ", walking into the wall")
                                          << (c.slowMotion ? ", slow motion" : ""));
        ASSERT_TRUE(engine->scenes().loadNow(c.level)) << engine->scenes().lastError();
        step(30);
        PlayerController& player = *PlayerController::instance;
        const vec3 start = player.transform().position();
        physics::RaycastHit wall;
        ASSERT_TRUE(physics::raycast(start + vec3(0, 1, 0), c.along, wall, 30.f));
        ASSERT_EQ(wall.collider->attachedRigidbody(), nullptr) << wall.collider->object().name() << " is not a wall";
        // The player stands against the wall; the enemies stop hunting and are
        // walked at the wall just behind it, from a few steps off.
        vec3 at = wall.point - c.along * 0.45f;
        at.y = start.y;
        player.transform().setPosition(at);
        player.stunned = c.stunned;
        engine->services().input.joystick = vec2(c.along.z, -c.along.x);  // stick towards the wall
        const vec3 side = glm::cross(c.along, vec3(0, 1, 0));
        int n = 0;
        for (auto& e : MatchController::instance->enemies) {
            if (!e) continue;
            e->setEnabled(false);
            NavMeshAgent& agent = *e->getComponent<NavMeshAgent>();
            agent.warp(at - c.along * 2.5f + side * (float(n) - 1.f) * 0.6f);
            agent.speed = 6.f;
            agent.setDestination(at + c.along * 0.4f);
            ++n;
        }
        ASSERT_GE(n, 2);
        if (c.slowMotion) {
            engine->setTimeScale(0.25f);
            engine->setFixedDeltaTime(0.005f);
        }
        float lowest = start.y;
        std::string inside;
        const int frames = c.slowMotion ? 4 * 5 * 60 : 5 * 60;  // five seconds of game time
        for (int i = 0; i < frames && inside.empty(); ++i) {
            step(1);
            const vec3 p = player.transform().position();
            lowest = std::min(lowest, p.y);
            inside = insideGeometry(p);
        }
        EXPECT_GE(lowest, start.y - 0.05f) << "sank into the floor";
        EXPECT_EQ(inside, "") << "pushed into the level's geometry";
        EXPECT_THAT(errors(), ::testing::IsEmpty());
        EXPECT_TRUE(traced({"fell below the floor"}).empty()) << "the physics alone keeps the player up";
    }
}

// The last net: a player that still ends below the floor is put back on the
// navigation mesh near where it fell, and the log says so.
TEST_F(PlayerSqueeze, APlayerBelowTheFloorIsPutBackOnTheNavigationMesh) {
    ASSERT_TRUE(engine->scenes().loadNow("Level1")) << engine->scenes().lastError();
    step(30);
    PlayerController& player = *PlayerController::instance;
    const vec3 start = player.transform().position();
    player.transform().setPosition(start + vec3(0.3f, -3.f, 0.2f));
    step(2);
    const vec3 p = player.transform().position();
    EXPECT_NEAR(p.y, start.y, 0.1f);
    EXPECT_LT(glm::length(vec2(p.x - start.x, p.z - start.z)), 1.f);
    EXPECT_EQ(insideGeometry(p), "");
    EXPECT_EQ(traced({"\"kind\":\"log\"", "player fell below the floor at"}).size(), 1u);
    step(60);
    EXPECT_NEAR(player.transform().position().y, start.y, 0.05f) << "stands there";
    EXPECT_EQ(traced({"fell below the floor"}).size(), 1u);
}

}  // namespace
}  // namespace rb::test
