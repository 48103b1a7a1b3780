/*
 * Forwards every touch to takeGun with rifle false, so the pistol rules apply.
 */
#include "game/world/Gunpickup.h"

#include "game/world/gun_take.h"

namespace rb {

void Gunpickup::pickup(Collider& other) { takeGun(*this, other, false); }

}  // namespace rb
