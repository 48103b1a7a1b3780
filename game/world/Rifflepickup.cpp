/*
 * Forwards every touch to takeGun with rifle true, so the rifle rules apply.
 */
#include "game/world/Rifflepickup.h"

#include "game/world/gun_take.h"

namespace rb {

void Rifflepickup::pickup(Collider& other) { takeGun(*this, other, true); }

}  // namespace rb
