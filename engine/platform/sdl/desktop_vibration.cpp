#include "engine/platform/sdl/desktop_vibration.h"

#include <SDL.h>

namespace rb {

DesktopVibration::~DesktopVibration() {
    if (m_haptic) SDL_HapticClose(static_cast<SDL_Haptic*>(m_haptic));
    if (m_sdlStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void DesktopVibration::init() {
    Vibration::init();
    if (m_sdlStarted) return;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;  // no haptics at all: counting only
    m_sdlStarted = true;
    for (int i = 0; i < SDL_NumHaptics() && !m_haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) m_haptic = h;
        else SDL_HapticClose(h);
    }
}

void DesktopVibration::vibrate(int milliseconds) {
    Vibration::vibrate(milliseconds);
    if (m_haptic && milliseconds > 0)
        SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(m_haptic), 0.75f, Uint32(milliseconds));
}

}  // namespace rb
