/*
 * Chains one tween into the next: each step's completion callback calls turn() again, so the
 * rotation continues without any per-frame update here.
 */
#include "game/world/fan.h"

#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"

namespace rb {

void Fan::start() { turn(); }

void Fan::turn() {
    engine().tweens().rotateAround(object(), kWorldUp, stepAngle, stepTime, false).onComplete([this] { turn(); });
}

void Fan::registerType(Registry& r) {
    TypeBuilder<Fan>(r, "fans").field("time", &Fan::stepTime).field("rotation", &Fan::stepAngle);
}

}  // namespace rb
