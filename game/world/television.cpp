#include "game/world/television.h"

#include "engine/scene/type_builder.h"

namespace rb {

void Television::unlock() {
    unlocked->setActive(true);
    locked->setActive(false);
}

void Television::registerType(Registry& r) {
    TypeBuilder<Television>(r, "Television")
        .field("unlocked", &Television::unlocked)
        .field("locked", &Television::locked)
        .op("unlock", &Television::unlock);
}

}  // namespace rb
