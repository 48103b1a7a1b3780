#include "engine/platform/input_devices.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace rb {

namespace {
constexpr float kPadDeadZone = 0.18f;
}

InputDevices::InputDevices() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        for (int i = 0; i < SDL_NumJoysticks() && !m_controller; ++i) openPad(i);
}

InputDevices::~InputDevices() {
    if (m_controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(m_controller));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputDevices::openPad(int index) {
    if (m_controller || !SDL_IsGameController(index)) return;
    m_controller = SDL_GameControllerOpen(index);
}

float InputDevices::radiusFor(vec2 screen) { return 0.12f * std::max(std::min(screen.x, screen.y), 100.f); }

void InputDevices::handle(const SDL_Event& e, EngineContext& engine, vec2 scale, Actions& actions) {
    switch (e.type) {
        case SDL_QUIT: actions.quit = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            switch (e.key.keysym.sym) {
                case SDLK_a:
                case SDLK_LEFT: m_keys[0] = down; break;
                case SDLK_d:
                case SDLK_RIGHT: m_keys[1] = down; break;
                case SDLK_s:
                case SDLK_DOWN: m_keys[2] = down; break;
                case SDLK_w:
                case SDLK_UP: m_keys[3] = down; break;
                case SDLK_ESCAPE:
                    if (down) actions.quit = true;
                    break;
                case SDLK_F1:
                    if (down && !e.key.repeat) actions.toggleOverlay = true;
                    break;
                case SDLK_F11:
                    if (down && !e.key.repeat) actions.toggleFullscreen = true;
                    break;
                default: break;
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) pointerDown(engine, vec2(e.button.x, e.button.y) * scale);
            break;
        case SDL_MOUSEMOTION: pointerMove(vec2(e.motion.x, e.motion.y) * scale); break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) pointerUp(engine, vec2(e.button.x, e.button.y) * scale);
            break;
        case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (m_controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                    static_cast<SDL_GameController*>(m_controller))) == e.cdevice.which) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(m_controller));
                m_controller = nullptr;
                m_pad = vec2(0.f);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            float v = float(e.caxis.value) / 32767.f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) m_pad.x = v;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) m_pad.y = -v;  // the pad's y grows downwards
            break;
        }
        default: break;
    }
}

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
