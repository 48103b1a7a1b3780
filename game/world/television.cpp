/*
 * Registers an operation that swaps two required scene objects by switching one on and the other
 * off; repeated calls leave the same one showing.
 */
#include "game/world/television.h"

#include "engine/scene/type_builder.h"

namespace rb {

void Television::unlock() {
    unlockedScreen->setActive(true);
    lockedScreen->setActive(false);
}

void Television::registerType(Registry& r) {
    TypeBuilder<Television>(r, "Television")
        .needs({"unlocked", "locked"})
        .field("unlocked", &Television::unlockedScreen)
        .field("locked", &Television::lockedScreen)
        .op("unlock", &Television::unlock);
}

}  // namespace rb
