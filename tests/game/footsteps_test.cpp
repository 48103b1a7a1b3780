// The player's footsteps: the alternating clips while running, silence standing.
#include "engine/core/services.h"
#include "tests/engine/test_support.h"

namespace rb::test {
namespace {

// Loads a shipped level, holds the joystick forward for a second and reads the footstep entries
// from the trace, then checks that turning on the spot adds none.
class FootstepsTest : public EngineTest {};

TEST_F(FootstepsTest, RunningPlaysAlternatingStridesAndStandingIsSilent) {
    engine->content().loadBuildList();
    ASSERT_TRUE(engine->scenes().loadNow("Level1")) << engine->scenes().lastError();
    step(5);
    engine->services().input.joystick = {0.f, 1.f};
    runSeconds(1.0);
    auto strides = traced({"\"kind\":\"sound\"", "\"op\":\"footstep\""});
    // Guards the three indexed reads below.
    ASSERT_GE(strides.size(), 3u);
    EXPECT_NE(strides[0].find("\"clip\":2"), std::string::npos);
    EXPECT_NE(strides[1].find("\"clip\":3"), std::string::npos);
    EXPECT_NE(strides[2].find("\"clip\":2"), std::string::npos);
    engine->services().input.joystick = {0.3f, 0.f};  // turns without moving
    size_t before = strides.size();
    runSeconds(1.0);
    // The trace keeps the strides of the run, so silence shows as an unchanged total, not as zero.
    EXPECT_EQ(traced({"\"kind\":\"sound\"", "\"op\":\"footstep\""}).size(), before);
}

}  // namespace
}  // namespace rb::test
