// The playtest bot's player mode on the shipped levels: what it counts as
// seen (the screen less the HUD, the thumb and what a wall hides), its
// thumb's lag and overshoot, its reaction times, a beginner's choices, and
// that a seed repeats a run.
#include "tools/playbot/player_bot.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "game/enemies/enemy_body.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/presentation/wall_cutaway.h"
#include "game/weapons/shooter.h"
#include "engine/camera/camera.h"
#include "engine/core/services.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/weapons/weapon_table.h"
#include "game/world/bat_pickup.h"
#include "tests/game/playtest_support.h"

namespace rb::test {
namespace {

using playbot::PlayerLikeStick;
using playbot::ScreenView;
using playbot::Thumb;

constexpr float kDt = 1.f / 60.f;

// A shipped level running headless, as rb_playbot runs it.
class ShippedLevel {
public:
    explicit ShippedLevel(const std::string& level, uint64_t seed = 7) {
        std::string error;
        ok = setupEngine(engine, playtestOptions(level, seed), error) && engine.scenes().loadNow(level);
    }
    void run(double seconds, vec2 stick = vec2(0.f)) {
        for (int f = 0; f < int(seconds * 60.0 + 0.5); ++f) {
            engine.services().input.joystick = stick;
            engine.frame(kDt);
        }
    }
    PlayerController& player() { return *PlayerController::instance; }
    Scene& scene() { return *engine.activeScene(); }

    Engine engine;
    bool ok = false;
};

// The world direction (on the floor) a stick walks the player.
vec3 walkOf(vec2 stick) { return vec3(-stick.y, 0.f, stick.x); }

TEST(PlayerBotScreen, TheHudBandAndTheThumbCoverTheScreen) {
    struct Case {
        vec2 canvas;
        bool covered;
    } cases[] = {
        {{540, 100}, true},    // the kill counter
        {{60, 300}, true},     // the weapon corner's name
        {{540, 340}, false},   // just under the band
        {{540, 960}, false},   // the middle, where the player stands
        {{540, 1620}, true},   // the stick's rest under the thumb
        {{760, 1500}, true},   // the thumb's edge
        {{540, 1900}, true},   // the hand below it
        {{60, 1880}, false},   // a bottom corner
        {{1000, 1500}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenView::covered(c.canvas), c.covered) << c.canvas.x << ", " << c.canvas.y;
}

// Level2's corridor: a point just past a wall, as the camera looks, is on the
// screen and uncovered, yet hidden; drawn see-through, the wall hides nothing.
TEST(PlayerBotScreen, SeesThePlayerButNotWhatASolidWallHides) {
    ShippedLevel level("Level2");
    ASSERT_TRUE(level.ok);
    level.run(0.5);
    ScreenView view = ScreenView::of(level.engine);
    ASSERT_TRUE(view.ready());
    const vec3 player = level.player().transform().position();
    EXPECT_TRUE(view.sees(player + vec3(0, 1, 0)));
    EXPECT_FALSE(view.sees(player + vec3(-60, 1, 0)));  // far beyond the top of the screen
    const vec3 eye = Camera::main()->transform().position();
    int tried = 0;
    for (MeshRenderer* wall : level.scene().findObjectsOfType<MeshRenderer>()) {
        if (wall->shape != "box" || wall->size.y < 1.5f || wall->color.a < 0.5f) continue;
        // Through the middle of the wall's top half, and 0.8 m on.
        const vec3 centre = wall->transform().position() + vec3(0, wall->size.y * 0.25f, 0);
        const vec3 behind = centre + glm::normalize(centre - eye) * (0.5f * wall->size.x + 0.8f);
        vec2 c;
        if (!WallCutaway::blocks(*wall, eye, behind) || !view.toCanvas(behind, c) || c.x < 50 || c.x > 1030 ||
            c.y < 50 || c.y > 1870 || ScreenView::covered(c))
            continue;
        ++tried;
        EXPECT_FALSE(view.sees(behind)) << wall->object().path();
        const float alpha = wall->color.a;
        wall->color.a = 0.2f;
        bool otherWall = false;
        for (MeshRenderer* o : level.scene().findObjectsOfType<MeshRenderer>())
            if (o != wall && o->shape == "box" && o->size.y > 1.f && o->color.a >= 0.5f &&
                WallCutaway::blocks(*o, eye, behind))
                otherWall = true;
        if (!otherWall) {
            EXPECT_TRUE(ScreenView::of(level.engine).sees(behind)) << wall->object().path();
        }
        wall->color.a = alpha;
    }
    EXPECT_GT(tried, 0) << "no wall of Level2 stands between the camera and a point on the screen";
}

TEST(PlayerBotThumb, LagsOvershootsSettlesAndLetsGoAtOnce) {
    Thumb thumb(3, 2.5f, 0.5f);
    thumb.aim(vec2(0.6f, 0.f), false);
    float firstX = thumb.step(kDt).x, most = firstX;
    vec2 last(0.f);
    for (int f = 1; f < 120; ++f) {
        last = thumb.step(kDt);
        most = std::max(most, last.x);
    }
    EXPECT_LT(firstX, 0.1f);      // a thumb takes time to get there
    EXPECT_GT(most, 0.6f * 1.1f);  // and swings past
    EXPECT_NEAR(last.x, 0.6f, 0.06f);
    EXPECT_NEAR(last.y, 0.f, 0.06f);
    thumb.aim(vec2(0.f), true);
    EXPECT_EQ(thumb.step(kDt), vec2(0.f));

    // Without overshoot (critically damped) it never passes the aim.
    Thumb steady(3, 2.5f, 1.0f);
    steady.aim(vec2(0.6f, 0.f), false);
    for (int f = 0; f < 120; ++f) EXPECT_LT(steady.step(kDt).x, 0.6f + 0.05f);
}

TEST(PlayerBotLooks, ReactsAfterTwoToThreeTenthsOfASecondAndLooksSevenTimesASecond) {
    ShippedLevel level("Level1");
    ASSERT_TRUE(level.ok);
    PlayerLikeStick bot(11);
    double firstPush = -1;
    for (int f = 0; f < 5 * 60; ++f) {
        vec2 s = bot.at(level.engine, kDt);
        if (firstPush < 0 && glm::length(s) > 0.f) firstPush = level.engine.time().unscaledTime;
        level.engine.services().input.joystick = s;
        level.engine.frame(kDt);
    }
    ASSERT_FALSE(bot.reactions().empty());
    for (double r : bot.reactions()) {
        EXPECT_GE(r, PlayerLikeStick::kReactionMin);
        EXPECT_LE(r, PlayerLikeStick::kReactionMax);
    }
    EXPECT_NEAR(double(bot.reactions().size()), 5.0 * 7.0, 2.0);
    // It reads the screen first (0.6 s at least) and then reacts.
    EXPECT_GE(firstPush, 0.6 + PlayerLikeStick::kReactionMin);
    EXPECT_LT(firstPush, 3.0);
}

// The stick of `seconds` of Level3 played by the bot with `seed`.
std::vector<vec2> sticksOf(uint64_t seed, double seconds) {
    ShippedLevel level("Level3", seed);
    PlayerLikeStick bot(seed);
    std::vector<vec2> out;
    for (int f = 0; f < int(seconds * 60); ++f) {
        out.push_back(bot.at(level.engine, kDt));
        level.engine.services().input.joystick = out.back();
        level.engine.frame(kDt);
    }
    return out;
}

TEST(PlayerBotLooks, TheSameSeedPlaysTheSameRun) {
    const std::vector<vec2> a = sticksOf(5, 12), b = sticksOf(5, 12), c = sticksOf(6, 12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// Level1 with only the enemy left to look at: the weapons are put away.
class BeginnerChoices : public ::testing::Test {
protected:
    void SetUp() override {
        level = std::make_unique<ShippedLevel>("Level1");
        ASSERT_TRUE(level->ok);
        level->run(0.1);
        for (BatPickup* b : level->scene().findObjectsOfType<BatPickup>()) b->object().setActive(false);
        for (auto& f : MatchController::instance->furnitureWeapons) f->setActive(false);
        MatchController::instance->spotGuns.clear();
        enemy = static_cast<EnemyBody*>(MatchController::instance->enemies.at(0).get());
    }
    // Stands the enemy `offset` from the player, and plays `seconds` with the
    // bot; the mean of where its stick walked the player over the last half.
    vec3 playWithEnemyAt(vec3 offset, double seconds) {
        vec3 sum(0.f);
        const int frames = int(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            const vec3 at = level->player().transform().position() + offset;
            enemy->navAgent->warp(vec3(at.x, enemy->transform().position().y, at.z));
            enemy->stopHere();
            vec2 s = bot.at(level->engine, kDt);
            if (f >= frames / 2) sum += walkOf(s);
            level->engine.services().input.joystick = s;
            level->engine.frame(kDt);
        }
        return sum;
    }
    std::unique_ptr<ShippedLevel> level;
    EnemyBody* enemy = nullptr;
    PlayerLikeStick bot{21};
};

TEST_F(BeginnerChoices, UnarmedItRunsFromAnArmedEnemy) {
    enemy->require<Shooter>().bulletCount = 50;  // a loaded gun (an empty one is dropped), which it never fires
    enemy->arm(weapons::named("pistol"));
    enemy->require<Shooter>().setEnabled(false);
    // Up the screen, between the player and the middle of the room, where
    // he would wander otherwise.
    const vec3 offset(-4.f, 0.f, 0.f);
    const vec3 walked = playWithEnemyAt(offset, 3.0);
    ASSERT_GT(glm::length(walked), 0.f);
    EXPECT_LT(glm::dot(glm::normalize(walked), glm::normalize(offset)), -0.25f);
}

TEST_F(BeginnerChoices, UnarmedItDoesNotRunFromAnUnarmedOne) {
    const vec3 offset(-4.f, 0.f, 0.f);
    const vec3 walked = playWithEnemyAt(offset, 3.0);
    ASSERT_GT(glm::length(walked), 0.f);
    EXPECT_GT(glm::dot(glm::normalize(walked), glm::normalize(offset)), 0.f);
}

TEST_F(BeginnerChoices, ArmedWithABatItGoesForTheEnemy) {
    level->player().setArmed(true);
    level->player().setHeld(weapons::named("bat"));
    const vec3 offset(-5.f, 0.f, 2.f);
    const vec3 walked = playWithEnemyAt(offset, 2.0);
    ASSERT_GT(glm::length(walked), 0.f);
    EXPECT_GT(glm::dot(glm::normalize(walked), glm::normalize(offset)), 0.8f);
}

}  // namespace
}  // namespace rb::test
