// Every room of the campaign fits the portrait view in play: after the start
// zoom and 10 s into the level's recorded playtest, the four corners of the
// room's floor (the level's geometry, without the camera's HUD margin) are on
// screen, across its whole width and below the top HUD.
#include <gmock/gmock.h>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/runtime/scene_manager.h"
#include "game/presentation/camera_bounds.h"
#include "tests/game/playtest_support.h"
#include "tests/game/view_support.h"
#include "tests/support/logged_errors.h"

namespace rb::test {

namespace {

constexpr float kStep = 1.f / 60.f;

void checkRoomFits(const std::string& level) {
    std::vector<InputCommand> input;
    uint64_t seed = 0;
    std::string error;
    ASSERT_TRUE(readPlaytest(level, input, seed, error)) << error;

    std::vector<std::string> lines;
    Engine engine;
    RunOptions opt = playtestOptions(level, seed);
    ASSERT_TRUE(setupEngine(engine, opt, error)) << error;
    engine.trace().setHook([&](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(engine.scenes().loadNow(level));
    CameraBounds* bounds = engine.activeScene()->findObjectOfType<CameraBounds>();
    ASSERT_TRUE(bounds && bounds->geometry.get());
    vec3 lo, hi;
    ASSERT_TRUE(CameraBounds::boundsOf(bounds->geometry->object(), lo, hi));

    // Then every frame of play from the end of the start zoom to 10 s in: the
    // design's zoom-ins on a smash and the close-up at the end of the level
    // narrow the view on purpose, so frames under them are not play.
    // After the start zoom: one push, then the stick rests.
    engine.services().input.joystick = {0.f, 1.f};
    for (int i = 0; i < 3; ++i) engine.frame(kStep);
    engine.services().input.joystick = {0.f, 0.f};
    for (int i = 0; i < 150; ++i) engine.frame(kStep);  // the 1.2 s zoom and the damping behind it
    ASSERT_NEAR(Camera::main()->fieldOfView, 45.f, 1e-3f);
    for (float x : {lo.x, hi.x})
        for (float z : {lo.z, hi.z}) {
            vec2 p = ndcOf(engine, vec3(x, 0, z));
            EXPECT_LE(std::fabs(p.x), 1.f) << "after the start zoom: corner " << x << ", " << z;
            EXPECT_GE(p.y, -1.f) << "after the start zoom: corner " << x << ", " << z;
            EXPECT_LE(p.y, kHudTopNdc) << "after the start zoom: corner " << x << ", " << z;
        }
    // Where characters walk (inside the outer walls): feet above the stick's
    // band at the bottom, heads below the top HUD.
    for (float x : {lo.x + 1.f, hi.x - 1.f})
        for (float z : {lo.z + 1.f, hi.z - 1.f}) {
            EXPECT_GE(ndcOf(engine, vec3(x, 0, z)).y, kStickTopNdc) << "feet at " << x << ", " << z << " under the stick";
            EXPECT_LE(ndcOf(engine, vec3(x, kHeadHeight, z)).y, kHudTopNdc)
                << "a head at " << x << ", " << z << " under the top HUD";
        }

    ASSERT_TRUE(engine.scenes().loadNow(level));
    InputPlayer player(input);
    double started = -1;
    int checked = 0;
    float worstAcross = 0, worstBelow = 0, worstAbove = -1;
    vec3 worstCorner{0};
    bool ended = false;
    while (engine.time().unscaledTime < 10.0) {
        if (!player.apply(engine, engine.time().unscaledTime)) break;
        size_t before = lines.size();
        engine.frame(kStep);
        for (size_t i = before; i < lines.size(); ++i)
            ended |= lines[i].find("\"name\":\"Gamefinish\"") != std::string::npos ||
                     lines[i].find("\"name\":\"playerDies\"") != std::string::npos;
        if (started < 0 && engine.services().input.joystick != vec2(0)) started = engine.time().unscaledTime;
        if (ended) break;
        if (started < 0 || engine.time().unscaledTime < started + 2.5) continue;
        if (Camera::main()->fieldOfView < 45.f - 1e-3f) continue;
        ++checked;
        for (float x : {lo.x, hi.x})
            for (float z : {lo.z, hi.z}) {
                vec2 p = ndcOf(engine, vec3(x, 0, z));
                if (std::fabs(p.x) > worstAcross || -p.y > worstBelow || p.y > worstAbove) worstCorner = vec3(x, 0, z);
                worstAcross = std::max(worstAcross, std::fabs(p.x));
                worstBelow = std::max(worstBelow, -p.y);
                worstAbove = std::max(worstAbove, p.y);
            }
    }
    if (checked == 0) GTEST_LOG_(INFO) << level << ": the playtest ends before the start zoom is over";
    EXPECT_LE(worstAcross, 1.f) << "a corner off the side of the screen, e.g. " << worstCorner.x << ", "
                                << worstCorner.z;
    EXPECT_LE(worstBelow, 1.f) << "a corner below the screen, e.g. " << worstCorner.x << ", " << worstCorner.z;
    EXPECT_LE(worstAbove, kHudTopNdc) << "a corner under the top HUD, e.g. " << worstCorner.x << ", " << worstCorner.z;
    EXPECT_THAT(loggedErrors(lines), ::testing::IsEmpty());
}

}  // namespace

// Every level of the build list, read when the test runs.
TEST(RoomFit, TheWholeFloorIsOnScreenAfterTheStartZoomAndInPlay) {
    ASSERT_FALSE(campaignLevels().empty());
    for (const std::string& level : campaignLevels()) {
        SCOPED_TRACE(level);
        checkRoomFits(level);
    }
}

}  // namespace rb::test
