/*
 * Runs an endless scale pulse as two tweens that start each other from their completion callbacks.
 */
#include "game/world/pulsing_highlight.h"

#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"

namespace rb {

void PulsingHighlight::start() { grow(); }

void PulsingHighlight::grow() {
    SceneObject& self = object();
    engine().tweens().scale(self, self.transform().localScale() * growthFactor, halfPulseTime).onComplete([this] {
        shrink();
    });
}

// Undoes grow by dividing by the same factor: with 1.25 a scale of 2 goes to 2.5 and back to 2, so
// pulses do not accumulate.
void PulsingHighlight::shrink() {
    SceneObject& self = object();
    engine().tweens().scale(self, self.transform().localScale() / growthFactor, halfPulseTime).onComplete([this] {
        grow();
    });
}

void PulsingHighlight::registerType(Registry& r) {
    TypeBuilder<PulsingHighlight>(r, "Highligthing")
        .field("time", &PulsingHighlight::halfPulseTime)
        .field("scale", &PulsingHighlight::growthFactor);
}

}  // namespace rb
