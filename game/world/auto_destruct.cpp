/*
 * Draws one random lifetime at start and keeps it in the field that held the scene's upper limit.
 */
#include "game/world/auto_destruct.h"

#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"

namespace rb {

void AutoDestruct::start() {
    delay = engine().random().range(0.f, delay);
    destroy(object(), delay);
}

void AutoDestruct::registerType(Registry& r) {
    TypeBuilder<AutoDestruct>(r, "AutoDestruct").field("time", &AutoDestruct::delay);
}

}  // namespace rb
