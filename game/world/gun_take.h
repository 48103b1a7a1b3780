#pragma once
// What every gun pickup does: a character walking into a gun of `kind`.
#include "game/shared/weapon_kind.h"

namespace rb {

class Component;
class Collider;

void takeGun(Component& pickup, Collider& other, WeaponKind kind);

}  // namespace rb
