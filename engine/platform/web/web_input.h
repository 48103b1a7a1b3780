#pragma once
// The browser's events for InputDevices: the first finger on the page and
// the mouse on the canvas drive the floating stick exactly as the mouse does
// on the desktop; WASD and the arrow keys steer too. Coordinates arrive in CSS
// pixels and are scaled to the drawing buffer's.
#include "engine/core/math_types.h"

namespace rb {

class EngineContext;
class InputDevices;

class WebInput {
public:
    WebInput(InputDevices& devices, EngineContext& engine);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // CSS pixels to drawing-buffer pixels, kept current by the frame loop.
    void setScale(vec2 scale) { m_scale = scale; }
    bool toggleOverlayRequested();  // F1 since the last call

    // Called by the event callbacks.
    void down(vec2 css);
    void move(vec2 css);
    void up(vec2 css);
    void key(const char* code, bool down, bool repeat);

    int finger = -1;  // identifier of the finger that steers, -1: none
    bool mouseHeld = false;
    vec2 canvasCorner{0.f};  // the canvas's top-left in client pixels, at the press

private:
    InputDevices& m_devices;
    EngineContext& m_engine;
    vec2 m_scale{1.f};
    bool m_toggleOverlay = false;
};

}  // namespace rb
