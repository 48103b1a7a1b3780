#pragma once
// Vibration on the desktop: SDL haptics (a gamepad's rumble) when a device
// is present, otherwise only the counting of the base service.
#include "engine/core/services.h"

namespace rb {

class DesktopVibration : public Vibration {
public:
    ~DesktopVibration() override;
    void init() override;
    void vibrate(int milliseconds) override;
    bool hasDevice() const { return m_haptic != nullptr; }

private:
    void* m_haptic = nullptr;  // SDL_Haptic
    bool m_sdlStarted = false;
};

}  // namespace rb
