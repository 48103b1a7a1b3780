/*
 * Sends vibration requests to the first SDL haptic device that opens and accepts rumble. init()
 * has to find that device first; until then vibrate() goes no further than the base class.
 */
#include "engine/platform/sdl/desktop_vibration.h"

#include "engine/platform/sdl/sdl_library.h"

namespace rb {

DesktopVibration::~DesktopVibration() {
    // The device is closed before its subsystem stops. A non-null m_haptic also implies that SDL
    // was loaded.
    if (m_haptic) sdl::SDL_HapticClose(static_cast<SDL_Haptic*>(m_haptic));
    if (m_sdlStarted) sdl::SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void DesktopVibration::init() {
    Vibration::init();
    if (m_sdlStarted) return;
    if (!sdl::load() || sdl::SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;  // no haptics at all: counting only
    m_sdlStarted = true;
    for (int i = 0; i < sdl::SDL_NumHaptics() && !m_haptic; ++i) {
        SDL_Haptic* h = sdl::SDL_HapticOpen(i);
        if (!h) continue;
        if (sdl::SDL_HapticRumbleSupported(h) == SDL_TRUE && sdl::SDL_HapticRumbleInit(h) == 0) m_haptic = h;
        else sdl::SDL_HapticClose(h);
    }
}

void DesktopVibration::vibrate(int milliseconds) {
    Vibration::vibrate(milliseconds);
    if (m_haptic && milliseconds > 0)
        sdl::SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(m_haptic), 0.75f, Uint32(milliseconds));
}

}  // namespace rb
