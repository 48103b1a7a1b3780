// The game headers compile on their own and keep the value layout that scenes
// and other components rely on: the carried-object and state numbers are
// shared with scene files and with the other side's enumeration, so they are
// pinned here for the player and for the enemies.
#include <gtest/gtest.h>

#include <type_traits>

#include "game/characters/melee_range.h"
#include "game/enemies/enemy_body.h"
#include "game/enemies/enemy_melee.h"
#include "game/enemies/enemy_sight.h"
#include "game/flow/event_hub.h"
#include "game/flow/level_manager.h"
#include "game/flow/match_controller.h"
#include "game/characters/health.h"
#include "game/player/player_controller.h"
#include "game/player/player_melee.h"
#include "game/characters/ragdoll.h"
#include "game/weapons/shooter.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/level_ui.h"
#include "game/presentation/sound_manager.h"
#include "game/shared/pickup.h"
#include "game/shared/tags.h"
#include "game/world/bat_hit_volume.h"
#include "game/world/bat_pickup.h"
#include "game/world/breakable.h"
#include "game/weapons/pickup_trigger.h"
#include "game/world/gun_pickup.h"
#include "game/world/projectile.h"
#include "game/characters/range_ring.h"
#include "game/world/shuriken_projectile.h"

namespace rb {

TEST(GameHeaders, CarriedKindsAndStatesAre32BitWithTheirNumbers) {
    static_assert(sizeof(PlayerController::Weapon) == 4 &&
                  std::is_signed_v<std::underlying_type_t<PlayerController::Weapon>>);
    static_assert(sizeof(PlayerController::State) == 4);
    EXPECT_EQ(int(PlayerController::Weapon::Rifle), 3);
    EXPECT_EQ(int(PlayerController::Weapon::PlantPot), 6);
    EXPECT_EQ(int(PlayerController::State::RifleRunning), 7);
    EXPECT_EQ(int(PlayerController::State::PlantAttack), 13);
    EXPECT_EQ(tags::player, "player");
}

static_assert(sizeof(EnemyBody::State) == 4 && sizeof(EnemyBody::Weapon) == 4);
static_assert(std::is_same_v<std::underlying_type_t<EnemyBody::Weapon>, int32_t>);
static_assert(int(EnemyBody::Weapon::None) == 3 && int(EnemyBody::Weapon::Rifle) == 4 &&
              int(EnemyBody::Weapon::PlantPot) == 7);
static_assert(int(EnemyBody::State::PistolIdle) == 4 && int(EnemyBody::State::ChairIdle) == 12);
static_assert(int(RangeRing::Opponent::Cpu) == 1 && int(BatHitVolume::Opponent::Enemy) == 1);
static_assert(int(MeleeRange::RangeColor::Green) == 2);
static_assert(std::is_base_of_v<Pickup, PistolPickup> && std::is_base_of_v<Pickup, BatPickup>);

}  // namespace rb
