#pragma once
// The on-screen stick. Reads engine.services().input.joystick, which the
// windowed shell fills from mouse, touch, keyboard or gamepad and the input
// script fills in headless runs.
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace rb {

class Registry;
class RectTransform;

class Joystick : public Component {
public:
    float handleRange = 1.f;    // how far the drawn handle travels, in background radii
    float deadZone = 0.f;       // deflections shorter than this read as zero
    Ref<RectTransform> handle;  // optional: moved to show the deflection
    float radius = 120.f;       // background radius in canvas units, for the handle

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    vec2 Direction() const;

    void update() override;

    static void registerType(Registry& r);
};

}  // namespace rb
