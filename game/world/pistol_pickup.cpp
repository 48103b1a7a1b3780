#include "game/world/pistol_pickup.h"

#include "game/world/gun_take.h"

namespace rb {

void PistolPickup::pickup(Collider& other) { takeGun(*this, other, false); }

}  // namespace rb
