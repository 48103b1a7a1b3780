/*
 * Turns the shared joystick input into a deflection no longer than 1, zero inside the dead zone,
 * and on each update places the optional handle to match it.
 */
#include "engine/input/joystick.h"

#include "engine/core/engine_context.h"
#include "engine/core/services.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace rb {

vec2 Joystick::Direction() const {
    vec2 v = context().services().input.joystick;
    float len = glm::length(v);
    if (len > 1.f) v /= len;  // keyboard diagonals and noisy pads stay inside the circle
    if (len < deadZone || len == 0.f) return vec2(0.f);
    return v;
}

void Joystick::update() {
    // With radius 120 and handleRange 1, a deflection of (0.5, 0) puts the handle at (60, 0).
    if (RectTransform* h = handle.get()) h->transform().setLocalPosition(vec3(Direction() * radius * handleRange, 0.f));
}

void Joystick::registerType(Registry& r) {
    TypeBuilder<Joystick>(r, "Joystick")
        .field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone)
        .field("handle", &Joystick::handle)
        .field("radius", &Joystick::radius);
}

}  // namespace rb
