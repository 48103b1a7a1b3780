#include "game/world/auto_destruct.h"

#include "engine/scene/type_builder.h"

namespace rb {

void AutoDestruct::start() {
    time = engine().random().range(0.f, time);
    destroy(object(), time);
}

void AutoDestruct::registerType(Registry& r) {
    TypeBuilder<AutoDestruct>(r, "AutoDestruct").field("time", &AutoDestruct::time);
}

}  // namespace rb
