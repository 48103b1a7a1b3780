#include "engine/platform/input_devices.h"

// The floating stick and the rest of what does not depend on where the
// events come from; input_devices_sdl.cpp (desktop) and web/web_input.cpp
// (browser) turn their events into the calls below.

#include <algorithm>
#include <cmath>

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace rb {

namespace {
constexpr float kPadDeadZone = 0.18f;
}  // namespace

float InputDevices::radiusFor(vec2 screen) { return 0.12f * std::max(std::min(screen.x, screen.y), 100.f); }

void InputDevices::pointerDown(EngineContext& engine, vec2 p) {
    m_pointer = p;
    Scene* scene = engine.activeScene();
    if (scene && buttonAt(*scene, p, m_screen)) {
        m_pressing = true;  // the UI presses it on release
        m_releaseQueued = false;
        m_pressSeen = false;
        return;
    }
    m_dragging = true;
    m_base = p;
}

void InputDevices::pointerMove(vec2 p) {
    m_pointer = p;
    if (!m_dragging) return;
    float r = radiusFor(m_screen);
    vec2 d = p - m_base;
    float len = glm::length(d);
    if (len > r) m_base = p - d / len * r;  // the base follows a long drag
}

void InputDevices::pointerUp(EngineContext& engine, vec2 p) {
    m_pointer = p;
    if (m_pressing) {
        m_pressing = false;
        m_releaseQueued = true;
        Scene* scene = engine.activeScene();
        if (Button* b = m_recording && scene ? buttonAt(*scene, p, m_screen) : nullptr) {
            Recorded r;
            r.press = true;
            r.time = engine.time().unscaledTime;
            r.operation = b->operation;
            m_record.push_back(r);
        }
    }
    m_dragging = false;
}

void InputDevices::apply(EngineContext& engine, vec2 screen, bool writeStick) {
    m_screen = screen;
    vec2 v(0.f);
    if (m_dragging) {
        v = (m_pointer - m_base) / radiusFor(screen);
        v.y = -v.y;  // screen y grows downwards, the stick's up is +y
    } else if (m_keys[0] || m_keys[1] || m_keys[2] || m_keys[3]) {
        v = vec2(float(m_keys[1]) - float(m_keys[0]), float(m_keys[3]) - float(m_keys[2]));
    } else if (glm::length(m_pad) > kPadDeadZone) {
        v = m_pad;
    }
    float len = glm::length(v);
    if (len > 1.f) v /= len;
    m_stick = v;

    InputState& in = engine.services().input;
    in.screenSize = screen;
    in.pointer = m_pointer;
    // Only presses that began on a button count as UI presses; a click
    // quicker than a frame is still seen down for one frame, then up.
    bool down = false;
    if (m_pressing) {
        down = m_pressSeen = true;
    } else if (m_releaseQueued) {
        if (!m_pressSeen) {
            down = m_pressSeen = true;
        } else {
            m_releaseQueued = m_pressSeen = false;
        }
    }
    in.pointerDown = down;
    if (!writeStick) return;
    in.joystick = v;
    if (m_recording && glm::length(v - m_lastRecorded) > 1e-3f) {
        Recorded r;
        r.time = engine.time().unscaledTime;
        r.stick = glm::round(v * 1000.f) / 1000.f;
        m_record.push_back(r);
        m_lastRecorded = v;
    }
}

JoystickOverlay InputDevices::overlay() const {
    JoystickOverlay o;
    o.visible = m_dragging;
    o.base = m_base;
    float r = radiusFor(m_screen);
    vec2 d = m_pointer - m_base;
    float len = glm::length(d);
    o.knob = len > r ? m_base + d / len * r : m_pointer;
    o.radius = r;
    return o;
}

}  // namespace rb
