/*
 * Forwards the touch to the shared takeGun(), adding only the weapon kind, looked up by name.
 */
#include "game/world/pistol_pickup.h"

#include "engine/scene/type_builder.h"
#include "game/weapons/weapon_table.h"
#include "game/world/gun_take.h"

namespace rb {

void PistolPickup::pickUp(Collider& other) { takeGun(*this, other, weapons::named("pistol")); }

void PistolPickup::registerType(Registry& r) { TypeBuilder<PistolPickup>(r, "Gunpickup"); }

}  // namespace rb
