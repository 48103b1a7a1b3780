// The carried-object and state numbers are shared with scene files and the
// other side's enumeration; pin them.
#include <gtest/gtest.h>

#include <type_traits>

#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_melee.h"
#include "game/enemies/enemy_sight.h"
#include "game/enemies/enemy_melee_range.h"
#include "game/player/shooter.h"
#include "game/shared/pickup.h"
#include "game/world/bat_pickup.h"
#include "game/world/projectile.h"
#include "game/world/pistol_pickup.h"
#include "game/world/pickup_trigger.h"
#include "game/world/rifle_pickup.h"
#include "game/world/bat_hit_volume.h"
#include "game/world/range_ring.h"
#include "game/world/breakable.h"
#include "game/world/shuriken_projectile.h"
#include "game/world/shuriken_range_ring.h"

namespace rb {

// Checks enumerator values, enumeration sizes and base classes while compiling, so building the
// file is the whole test and nothing here runs. A failed check stops the build.
static_assert(sizeof(EnemyController::State) == 4 && sizeof(EnemyController::weapon) == 4);
static_assert(std::is_same_v<std::underlying_type_t<EnemyController::weapon>, int32_t>);
// An enumerator inserted or removed ahead of a pinned one shifts its number, so a late value such
// as 7 also guards those before it that have no number of their own.
static_assert(int(EnemyController::weapon::nothing) == 3 && int(EnemyController::weapon::riffle) == 4 &&
              int(EnemyController::weapon::plantpot) == 7);
static_assert(int(EnemyController::State::pistol_idle) == 4 && int(EnemyController::State::chairIdle) == 12);
// These pin single values in enumerations nested in other classes, each numbered independently.
static_assert(int(RangeRing::enemy::cpu) == 1 && int(BatHitVolume::Opponent::enemy) == 1);
static_assert(int(EnemyMeleeRange::colour::green) == 2);
static_assert(std::is_base_of_v<Pickup, PistolPickup> && std::is_base_of_v<Pickup, BatPickup>);

}  // namespace rb
