// The desktop input devices: the floating stick, keys, and presses on UI
// buttons, fed with SDL events as the window would deliver them.
#include <SDL2/SDL.h>

#include "engine/core/services.h"
#include "engine/platform/input_devices.h"
#include "engine/ui/button.h"
#include "tests/engine/presentation_support.h"

namespace rb::test {
namespace {

// The canvas is laid out for 1080 x 1920 and the tests use a 540 x 960 screen, so the 200-unit
// button covers x from 440 to 540 and y from 0 to 100 in pixels.
const char* kScene = R"({"objects": [
  {"name": "Target", "components": [{"type": "Striker"}]},
  {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}], "children": [
    {"name": "Pause", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [200, 200]},
      {"type": "Image"}, {"type": "Button", "target": {"ref": "Target"}, "operation": "hit"}]}
  ]}
]})";

// SDL_Event is a union, so the coordinates must go into the member that matches the type. The
// casts drop fractions, which is why the stick tests allow a pixel or so of error.
SDL_Event mouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = int(x);
        e.motion.y = int(y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(x);
        e.button.y = int(y);
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

class InputDevicesTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        loadScene("Input", kScene);
        engine->services().headless = false;  // pointer presses are a windowed thing
    }
    // One frame: the events, the devices' state into the engine, the engine frame.
    void frame(std::initializer_list<SDL_Event> events) {
        // Every event is handled before the single apply, so a press and its release can fall into
        // the same frame. The actions are not cleared between frames.
        for (const SDL_Event& e : events) devices.handle(e, *engine, vec2(1.f), actions);
        devices.apply(*engine, screen, true);
        step();
    }
    Striker& target() { return *engine->activeScene()->findByName("Target")->getComponent<Striker>(); }

    const vec2 screen{540, 960};
    InputDevices devices;
    InputDevices::Actions actions;
};

TEST_F(InputDevicesTest, TheStickFloatsWhereThePointerGoesDownAndClampsToItsRadius) {
    const float r = InputDevices::radiusFor(screen);
    frame({mouse(SDL_MOUSEBUTTONDOWN, 200, 600)});
    EXPECT_EQ(engine->services().input.joystick, vec2(0.f));
    EXPECT_TRUE(devices.overlay().visible);
    EXPECT_EQ(devices.overlay().base, vec2(200, 600));

    // Half a radius to the right of the base gives half deflection.
    frame({mouse(SDL_MOUSEMOTION, 200 + r * 0.5f, 600)});
    EXPECT_NEAR(engine->services().input.joystick.x, 0.5f, 0.02f);
    // The pointer is now three radii above the base. The base is dragged along until it trails by
    // one radius, which leaves it at 600 - 2r, and the stick reads full deflection.
    frame({mouse(SDL_MOUSEMOTION, 200, 600 - 3 * r)});
    EXPECT_NEAR(engine->services().input.joystick.y, 1.f, 1e-4f) << "screen up is stick up, clamped to 1";
    EXPECT_NEAR(devices.overlay().base.y, 600 - 2 * r, 1.5f) << "the base follows a long drag";

    frame({mouse(SDL_MOUSEBUTTONUP, 200, 600 - 3 * r)});
    EXPECT_EQ(engine->services().input.joystick, vec2(0.f));
    EXPECT_FALSE(devices.overlay().visible);
    EXPECT_EQ(target().count("hit"), 0) << "a drag is not a press";
}

TEST_F(InputDevicesTest, AClickOnAButtonPressesItWithoutMovingTheStick) {
    // The button sits in the top-right corner: 100 x 100 pixels at half scale.
    frame({mouse(SDL_MOUSEBUTTONDOWN, 500, 40), mouse(SDL_MOUSEBUTTONUP, 500, 40)});
    EXPECT_FALSE(devices.overlay().visible);
    EXPECT_EQ(engine->services().input.joystick, vec2(0.f));
    frame({});  // a click within one frame is still seen down, then up
    EXPECT_EQ(target().count("hit"), 1);
    // Another empty frame shows that the press is delivered once and does not repeat.
    frame({});
    EXPECT_EQ(target().count("hit"), 1);
}

TEST_F(InputDevicesTest, KeysSteerTheSameStickAndControlKeysBecomeActions) {
    // Up and right together would give (1, 1), of length 1.41; the stick is scaled back to length
    // 1, so both parts are 0.7071.
    frame({key(SDL_KEYDOWN, SDLK_w), key(SDL_KEYDOWN, SDLK_RIGHT)});
    vec2 v = engine->services().input.joystick;
    EXPECT_NEAR(v.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(v.y, 0.7071f, 1e-3f);
    frame({key(SDL_KEYUP, SDLK_w), key(SDL_KEYUP, SDLK_RIGHT)});
    EXPECT_EQ(engine->services().input.joystick, vec2(0.f));
    frame({key(SDL_KEYDOWN, SDLK_F1), key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYDOWN, SDLK_ESCAPE)});
    EXPECT_TRUE(actions.toggleOverlay && actions.toggleFullscreen && actions.quit);
}

TEST_F(InputDevicesTest, RecordingKeepsStickChangesAndPressesForAHeadlessReplay) {
    devices.startRecording();
    frame({key(SDL_KEYDOWN, SDLK_a)});
    // The key is still held, so nothing changes and no entry is added. That is why four frames
    // leave three entries: key down, key up and the press.
    frame({});
    frame({key(SDL_KEYUP, SDLK_a)});
    frame({mouse(SDL_MOUSEBUTTONDOWN, 500, 40), mouse(SDL_MOUSEBUTTONUP, 500, 40)});
    const auto& r = devices.recorded();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].stick, vec2(-1, 0));
    EXPECT_EQ(r[1].stick, vec2(0, 0));
    EXPECT_TRUE(r[2].press);
    // The press is stored by the button's operation rather than by pointer position, and it is
    // already recorded after the click's own frame.
    EXPECT_EQ(r[2].operation, "hit");
    EXPECT_LT(r[0].time, r[1].time);
}

}  // namespace
}  // namespace rb::test
