#include "game/world/rifle_pickup.h"

#include "game/world/gun_take.h"

namespace rb {

void RiflePickup::pickup(Collider& other) { takeGun(*this, other, true); }

}  // namespace rb
