/*
 * Hands the touching collider to the gun take shared with the pistol, passing true to select the
 * rifle.
 */
#include "game/world/rifle_pickup.h"

#include "engine/scene/type_builder.h"
#include "game/world/gun_take.h"

namespace rb {

void RiflePickup::pickUp(Collider& other) { takeGun(*this, other, true); }

void RiflePickup::registerType(Registry& r) { TypeBuilder<RiflePickup>(r, "Rifflepickup"); }

}  // namespace rb
