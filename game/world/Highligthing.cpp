/*
 * Pulses the object's scale without end: each tween's completion callback starts the opposite one,
 * so grow and shrink alternate after start.
 */
#include "game/world/Highligthing.h"

namespace rb {

void Highligthing::start() { grow(); }

void Highligthing::grow() {
    SceneObject& self = object();
    // With scale at 1.2, a local scale of 1 grows to 1.2, and shrink divides it back to 1.
    engine().tweens().scale(self, self.transform().localScale() * scale, time).onComplete([this] { shrink(); });
}

void Highligthing::shrink() {
    SceneObject& self = object();
    engine().tweens().scale(self, self.transform().localScale() / scale, time).onComplete([this] { grow(); });
}

}  // namespace rb
