// The bot's reading of "stuck" on a small arena: a player pushing into a
// corner is not stuck; one held where he stands while the stick points at
// open room is, after five seconds of it.
#include "tools/playbot/stuck_watch.h"
#include "tests/game/level_fixture.h"

namespace rb::test {
namespace {

using playbot::StuckRule;
using playbot::StuckWatch;

// Walls whose inner faces meet at x = 3, z = 3: a corner to the player's +x, +z.
class StuckWatchTest : public LevelFixture {
protected:
    void buildCorner() {
        box("WallX", vec3(3.5f, 1.25f, 0.f), vec3(1.f, 2.5f, 12.f));
        box("WallZ", vec3(0.f, 1.25f, 3.5f), vec3(12.f, 2.5f, 1.f));
    }
    // A crate far too heavy for the player to shove, standing just ahead of him along +z.
    void buildHeavyCrate(vec3 playerAt) {
        SceneObject& crate = box("Crate", playerAt + vec3(0.f, 0.5f, 0.9f), vec3(1.f, 1.f, 1.f));
        crate.addComponent<Rigidbody>().mass = 1e5f;
    }
    // The stick that walks the player along world `dir` (x, z).
    static vec2 stickFor(vec3 dir) { return glm::normalize(vec2(dir.z, -dir.x)); }

    // Holds the stick `seconds` long, looking at the player four times a
    // second as the bot does; true if the watch called him stuck.
    bool heldStuck(StuckRule rule, vec2 held, double seconds, double* since = nullptr) {
        StuckWatch watch(rule);
        stickTo(held);
        for (int f = 0; f < int(seconds * 60.0); ++f) {
            step(1);
            if (f % 15 == 0 && watch.look(engine->time().unscaledTime, held, *player)) {
                if (since) *since = watch.since();
                return true;
            }
        }
        return false;
    }
};

TEST_F(StuckWatchTest, TheProbeSeesWallsAndDoorsButNotWhatCanMove) {
    const vec3 at(2.6f, 0.f, 0.f);  // touching WallX
    begin(at);
    buildCorner();
    buildHeavyCrate(at);
    SceneObject& door = box("DoorLeaf", at + vec3(0.f, 1.2f, -1.f), vec3(2.f, 2.4f, 0.3f));
    door.addComponent<Rigidbody>().setKinematic(true);
    finish();
    step(2);
    struct Case {
        const char* what;
        vec3 dir;
        bool open;
    } cases[] = {
        {"into the wall it touches", {1, 0, 0}, false},    {"half into the wall", {1, 0, -1}, false},
        {"along the wall, at the crate", {0, 0, 1}, true}, {"along the wall, at the door leaf", {0, 0, -1}, false},
        {"away from the wall", {-1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(playbot::stickTowardOpenRoom(*player, stickFor(c.dir)), c.open);
    }
    EXPECT_FALSE(playbot::stickTowardOpenRoom(*player, vec2(0.f))) << "a stick at rest points nowhere";
}

TEST_F(StuckWatchTest, PushingIntoACornerIsNotStuckButBeingHeldWithOpenRoomAheadIs) {
    struct Case {
        const char* what;
        vec3 at, dir;
        bool crate;
        bool stuckOpen, stuckAny;  // read by the open-room rule and by the any-push rule
    } cases[] = {
        {"into the corner", {2.6f, 0, 2.6f}, {1, 0, 1}, false, false, true},
        {"straight into a wall", {2.6f, 0, -2.f}, {1, 0, 0}, false, false, true},
        {"at a crate too heavy to shove, open room beyond it", {-2.f, 0, -2.f}, {0, 0, 1}, true, true, true},
        {"across open room", {-2.f, 0, -2.f}, {-1, 0, -1}, false, false, false},
    };
    for (const Case& c : cases)
        for (StuckRule rule : {StuckRule::OpenRoom, StuckRule::AnyPush}) {
            const bool want = rule == StuckRule::OpenRoom ? c.stuckOpen : c.stuckAny;
            SCOPED_TRACE(::testing::Message()
                         << c.what << (rule == StuckRule::OpenRoom ? ", open room" : ", any push"));
            begin(c.at);
            buildCorner();
            if (c.crate) buildHeavyCrate(c.at);
            finish();
            step(2);
            const vec3 start = playerObj->transform().position();
            const double began = engine->time().unscaledTime;
            double since = -1;
            EXPECT_EQ(heldStuck(rule, stickFor(c.dir), 7.0, &since), want);
            const float moved = flatDistance(playerObj->transform().position(), start);
            if (want) {
                EXPECT_NEAR(since, began, 0.3) << "from when the push began";
                EXPECT_LT(moved, 0.3f);
            }
        }
}

// Letting go of the stick starts the watch again: five seconds of pushing
// in two stretches are not five seconds of being stuck.
TEST_F(StuckWatchTest, ReleasingTheStickStartsTheWatchAgain) {
    const vec3 at(-2.f, 0.f, -2.f);
    begin(at);
    buildHeavyCrate(at);
    finish();
    step(2);
    StuckWatch watch;
    const vec2 push = stickFor({0, 0, 1});
    bool stuck = false;
    for (int f = 0; f < 10 * 60 && !stuck; ++f) {
        const vec2 s = f >= 3 * 60 && f < 3 * 60 + 30 ? vec2(0.f) : push;  // half a second off after three
        stickTo(s);
        step(1);
        if (f % 15 == 0) stuck = watch.look(engine->time().unscaledTime, s, *player);
        if (stuck) {
            EXPECT_GE(engine->time().unscaledTime, 3.5 + 5.0 - 0.3) << "counted across the release";
        }
    }
    EXPECT_TRUE(stuck) << "after the release, five more seconds held";
}

}  // namespace
}  // namespace rb::test
