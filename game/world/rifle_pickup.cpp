/*
 * Passes the pickup, the collider and the weapon entry named "rifle" to takeGun, which handles the
 * taking.
 */
#include "game/world/rifle_pickup.h"

#include "engine/scene/type_builder.h"
#include "game/weapons/weapon_table.h"
#include "game/world/gun_take.h"

namespace rb {

void RiflePickup::pickUp(Collider& other) { takeGun(*this, other, weapons::named("rifle")); }

void RiflePickup::registerType(Registry& r) { TypeBuilder<RiflePickup>(r, "Rifflepickup"); }

}  // namespace rb
