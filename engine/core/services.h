#pragma once
// The platform services a game reaches through the engine. Each has a
// headless implementation, so simulation never depends on a screen, a sound
// device or a phone.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math_types.h"

namespace rb {

class PhysicsWorld;
class NavWorld;
class AudioDevice;
class Renderer;
class System;

// Input as the game sees it, whatever device produced it.
struct InputState {
    vec2 joystick{0.f};               // on-screen stick, x right, y up, each -1..1
    bool pointerDown = false;         // finger or mouse button held
    vec2 pointer{0.f};                // screen pixels, origin top-left
    std::string pressedOperation;     // a UI control used this frame, by operation name
    vec2 screenSize{1080.f, 1920.f};  // pixels; the windowed shell keeps it current
};

// Device vibration (phones); the desktop and headless builds only count calls.
class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void init() { m_initialised = true; }
    // What the game asks for: a buzz, unless the player has switched vibration off.
    void pulse(int milliseconds) {
        if (enabled) vibrate(milliseconds);
    }
    virtual void vibrate(int milliseconds) {
        ++m_count;
        m_lastMs = milliseconds;
    }
    bool initialised() const { return m_initialised; }
    int count() const { return m_count; }
    int lastMilliseconds() const { return m_lastMs; }
    bool isMobile = false;  // only phones vibrate on hits
    bool enabled = true;    // the player's switch (the game restores it from its preferences)

protected:
    bool m_initialised = false;
    int m_count = 0;
    int m_lastMs = 0;
};

// Stand-in for the phone's social-platform SDK: it only knows whether it was started.
class SocialSdk {
public:
    bool isInitialized() const { return m_initialised; }
    void initialize() {
        m_initialised = true;
        ++m_initCalls;
    }
    int initCalls() const { return m_initCalls; }

private:
    bool m_initialised = false;
    int m_initCalls = 0;
};

class Services {
public:
    std::shared_ptr<PhysicsWorld> physics;
    std::shared_ptr<NavWorld> nav;
    std::shared_ptr<AudioDevice> audio;
    std::shared_ptr<Renderer> renderer;
    std::shared_ptr<Vibration> vibration = std::make_shared<Vibration>();
    std::shared_ptr<SocialSdk> social = std::make_shared<SocialSdk>();
    InputState input;
    // Frame-loop systems installed by the engine modules (animation, audio,
    // camera, UI); kept here so they live exactly as long as the engine.
    std::vector<std::shared_ptr<System>> systems;
    bool headless = true;
};

}  // namespace rb
