/*
 * Ties the component to the scene name "physicalattacks", with no fields or operations.
 */
#include "game/world/placeholder_physical_attacks.h"

#include "engine/scene/type_builder.h"

namespace rb {

void PlaceholderPhysicalAttacks::registerType(Registry& r) {
    TypeBuilder<PlaceholderPhysicalAttacks>(r, "physicalattacks");
}

}  // namespace rb
