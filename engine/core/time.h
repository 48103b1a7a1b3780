#pragma once
// Game clock: scaled and unscaled frame time, the fixed physics step and the
// global time scale. Changes of scale or step are traced by the Engine.

namespace rb {

struct Time {
    float timeScale = 1.f;         // 0 pauses scaled time, 0.25 slows it
    float fixedDeltaTime = 0.02f;  // physics step length, in scaled seconds
    float deltaTime = 0.f;         // this frame, scaled (the fixed step inside physics steps)
    float unscaledDeltaTime = 0.f;
    float hitStopLeft = 0.f;       // real seconds the game stands still for a blow (scaled time does not run)
    double time = 0.0;          // scaled seconds since the scene began
    double unscaledTime = 0.0;  // real seconds since the engine began
    double fixedTime = 0.0;     // the fixed-step clock
    double sceneUnscaledStart = 0.0;
    long frame = 0;
    bool inFixedStep = false;
    int maxStepsPerFrame = 8;  // a long frame drops time instead of spiralling
};

}  // namespace rb
