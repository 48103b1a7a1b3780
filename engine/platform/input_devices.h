#pragma once
#include "engine/ui/ui_layout.h"  // buttonAt
// The input devices feeding the game's InputState, on the desktop (SDL
// events, input_devices_sdl.cpp) and in the browser (web/web_input.cpp):
// - a floating on-screen stick: it appears where the mouse button or a
//   finger goes down (both platforms turn touches into pointer calls), and the drag
//   from there, up to its radius, is the deflection; the base follows a drag
//   that goes further. A press that starts on a UI button is a button press
//   and does not move the stick;
// - WASD and the arrow keys, and a gamepad's left stick, for the same value;
// - F1 toggles the debug overlay, F5 reads the scene again from its files,
//   F11 fullscreen, Escape quits.
#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/renderer.h"

union SDL_Event;

namespace rb {

class EngineContext;
class Scene;

class InputDevices {
public:
    struct Actions {
        bool quit = false;
        bool toggleOverlay = false;
        bool toggleFullscreen = false;
        bool reloadScene = false;
    };

    InputDevices();
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // The pointer (mouse or first finger), in drawable pixels.
    void pointerDown(EngineContext& engine, vec2 p);
    void pointerMove(vec2 p);
    void pointerUp(EngineContext& engine, vec2 p);
    enum Key { Left, Right, Down, Up };
    void setKey(Key key, bool down) { m_keys[key] = down; }

    // Desktop only: `scale` turns event coordinates into drawable pixels (high-DPI screens).
    void handle(const SDL_Event& e, EngineContext& engine, vec2 scale, Actions& actions);
    // Writes this frame's stick and pointer into the engine's input state.
    // `writeStick` is false while an input script drives the stick.
    void apply(EngineContext& engine, vec2 screen, bool writeStick);

    vec2 stick() const { return m_stick; }
    JoystickOverlay overlay() const;
    // Stick radius in pixels for a screen: 12% of its short side.
    static float radiusFor(vec2 screen);

    // Recording for --record: the changes of the stick and the button
    // presses, stamped with the engine's unscaled time.
    struct Recorded {
        double time = 0;
        bool press = false;  // a button press, else a stick value
        vec2 stick{0.f};
        std::string operation;  // of the pressed button
    };
    void startRecording() { m_recording = true; }
    const std::vector<Recorded>& recorded() const { return m_record; }

private:
    void openPad(int index);

    bool m_dragging = false;  // the stick follows the pointer
    bool m_pressing = false;  // a press that began on a button is held
    bool m_releaseQueued = false;
    bool m_pressSeen = false;  // the UI has seen the button down
    vec2 m_base{0.f}, m_pointer{0.f};
    vec2 m_screen{540, 960};
    bool m_keys[4] = {false, false, false, false};  // left, right, down, up
    vec2 m_pad{0.f};
    void* m_controller = nullptr;  // SDL_GameController
    vec2 m_stick{0.f};
    bool m_recording = false;
    vec2 m_lastRecorded{0.f};
    std::vector<Recorded> m_record;
};

}  // namespace rb
