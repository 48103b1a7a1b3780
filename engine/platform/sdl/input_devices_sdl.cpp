// The desktop's events: SDL's mouse (and the touches SDL turns into mouse
// events), keys and gamepads, fed to the floating stick of input_devices.cpp.
#include "engine/platform/input_devices.h"
#include "engine/platform/sdl/sdl_library.h"

namespace rb {

// Keeps the first joystick that opens as a game controller. load() is asked first because the SDL
// function pointers start out null.
InputDevices::InputDevices() {
    if (sdl::load() && sdl::SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        for (int i = 0; i < sdl::SDL_NumJoysticks() && !m_controller; ++i) openPad(i);
}

InputDevices::~InputDevices() {
    if (!sdl::loaded()) return;
    if (m_controller) sdl::SDL_GameControllerClose(static_cast<SDL_GameController*>(m_controller));
    sdl::SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The index is a position in SDL's device list, not an instance ID. A pad already held is kept; a
// failed open leaves m_controller null, so another index can still be tried.
void InputDevices::openPad(int index) {
    if (m_controller || !sdl::SDL_IsGameController(index)) return;
    m_controller = sdl::SDL_GameControllerOpen(index);
}

// Flags in actions are only raised here, never lowered, so they stay set until other code clears
// them.
void InputDevices::handle(const SDL_Event& e, EngineContext& engine, vec2 scale, Actions& actions) {
    switch (e.type) {
        case SDL_QUIT: actions.quit = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            // Slots of m_keys run left, right, down, up, and a letter shares its slot with the
            // matching arrow.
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
                    // A held key sends repeated key-down events; without the repeat test, holding
                    // it would raise the toggle again and again.
                    if (down && !e.key.repeat) actions.toggleOverlay = true;
                    break;
                case SDLK_F11:
                    if (down && !e.key.repeat) actions.toggleFullscreen = true;
                    break;
                case SDLK_F5:
                    if (down && !e.key.repeat) actions.reloadScene = true;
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
            // For a removal, which is an instance ID, while for an addition it is a device index.
            // The open pad's own ID is therefore looked up, and the removal of another joystick is
            // ignored.
            if (m_controller && sdl::SDL_JoystickInstanceID(sdl::SDL_GameControllerGetJoystick(
                                    static_cast<SDL_GameController*>(m_controller))) == e.cdevice.which) {
                sdl::SDL_GameControllerClose(static_cast<SDL_GameController*>(m_controller));
                m_controller = nullptr;
                // Otherwise a stick tilted while its pad was unplugged could keep its last value.
                m_pad = vec2(0.f);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Raw values run from -32768 to 32767, so 32767 gives exactly 1 and -32768 lands just
            // beyond -1.
            float v = float(e.caxis.value) / 32767.f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) m_pad.x = v;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) m_pad.y = -v;  // the pad's y grows downwards
            break;
        }
        default: break;
    }
}

}  // namespace rb
