/*
 * Ties the component to the scene name "IWeapon", with no fields or operations.
 */
#include "game/world/placeholder_weapon.h"

#include "engine/scene/type_builder.h"

namespace rb {

void PlaceholderWeapon::registerType(Registry& r) { TypeBuilder<PlaceholderWeapon>(r, "IWeapon"); }

}  // namespace rb
