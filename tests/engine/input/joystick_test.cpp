// The on-screen joystick reads the input state with a dead zone, clamps
// diagonals into its circle and moves its handle.
#include "engine/core/services.h"
#include "engine/input/joystick.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/presentation_support.h"

namespace rb::test {
namespace {

// With radius 100 and handleRange 1, the handle's local position comes out as the stick's output
// times 100.
const char* kStickScene = R"({"objects": [
  {"name": "Stick", "components": [{"type": "Joystick", "handleRange": 1, "deadZone": 0.1,
     "handle": {"ref": "Stick/Handle"}, "radius": 100}],
   "children": [{"name": "Handle", "components": [{"type": "RectTransform"}]}]}
]})";

class JoystickTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        scene = &loadScene("Stick", kStickScene);
    }
    Scene* scene = nullptr;
};

struct StickCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    vec2 input;
    vec2 expected;
};

class JoystickCases : public JoystickTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(JoystickCases, ReadTheInputStateWithDeadZoneAndClamp) {
    auto* stick = scene->findByName("Stick")->getComponent<Joystick>();
    // Set before the step, because the component picks the input up during the frame.
    engine->services().input.joystick = GetParam().input;
    step();
    EXPECT_NEAR(stick->Horizontal(), GetParam().expected.x, 1e-5);
    EXPECT_NEAR(stick->Vertical(), GetParam().expected.y, 1e-5);
    vec3 handle = scene->findByName("Handle")->transform().localPosition();
    EXPECT_NEAR(handle.x, GetParam().expected.x * 100, 1e-3);
}

// (0.05, 0.05) has a length of about 0.071, under the dead zone of 0.1, so it reads as zero. Past
// the dead zone the value is not rescaled: 0.5 stays 0.5. (1, 1) has a length of 1.414 and is
// brought back to length 1, which gives 0.7071 on each axis.
INSTANTIATE_TEST_SUITE_P(Inputs, JoystickCases,
                         ::testing::Values(StickCase{"Centre", {0, 0}, {0, 0}},
                                           StickCase{"InsideDeadZone", {0.05f, 0.05f}, {0, 0}},
                                           StickCase{"Half", {0.5f, 0}, {0.5f, 0}},
                                           StickCase{"DiagonalClamped", {1, 1}, {0.70710677f, 0.70710677f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rb::test
