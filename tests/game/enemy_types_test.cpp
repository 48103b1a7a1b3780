// The carried-object and state numbers are shared with scene files and the
// other side's enumeration; pin them.
#include <gtest/gtest.h>

#include <type_traits>

#include "game/enemies/EnemyV2.h"
#include "game/enemies/Enemyotherattacls.h"
#include "game/enemies/Gizmoss.h"
#include "game/enemies/enemygizmoz.h"
#include "game/player/Shooting.h"
#include "game/shared/Ipickup.h"
#include "game/world/Batpickup.h"
#include "game/world/Bullet.h"
#include "game/world/Gunpickup.h"
#include "game/world/Hover.h"
#include "game/world/Rifflepickup.h"
#include "game/world/battrigger.h"
#include "game/world/rADARTRIGGER.h"
#include "game/world/shatter.h"
#include "game/world/shurikenprojectile.h"
#include "game/world/shurikentrigger.h"

namespace rb {

static_assert(sizeof(EnemyV2::State) == 4 && sizeof(EnemyV2::weapon) == 4);
static_assert(std::is_same_v<std::underlying_type_t<EnemyV2::weapon>, int32_t>);
static_assert(int(EnemyV2::weapon::nothing) == 3 && int(EnemyV2::weapon::riffle) == 4 &&
              int(EnemyV2::weapon::plantpot) == 7);
static_assert(int(EnemyV2::State::pistol_idle) == 4 && int(EnemyV2::State::chairIdle) == 12);
static_assert(int(rADARTRIGGER::enemy::cpu) == 1 && int(battrigger::Opponent::enemy) == 1);
static_assert(int(enemygizmoz::colour::green) == 2);
static_assert(std::is_base_of_v<Ipickup, Gunpickup> && std::is_base_of_v<Ipickup, Batpickup>);

}  // namespace rb
