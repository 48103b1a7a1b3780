/*
 * Collects the enemy registrations behind one call.
 */
#include "game/enemies/register_enemies.h"

#include "game/enemies/alert_trigger.h"
#include "game/enemies/cover_position.h"
#include "game/enemies/cover_seeking_enemy.h"
#include "game/enemies/enemy_bat_volume.h"
#include "game/enemies/chase_flee_fetch.h"
#include "game/enemies/enemy_kind.h"
#include "game/enemies/enemy_melee.h"
#include "game/enemies/enemy_sight.h"
#include "game/enemies/keep_distance.h"
#include "game/enemies/shoot_and_flee_enemy.h"

namespace rb {

void registerEnemies(Registry& r) {
    // These two stored types share EnemyBody and differ in policy: ChaseFleeFetch also serves
    // inside KeepDistance as its unarmed rules, so a change to it reaches both kinds.
    registerEnemyKind<ChaseFleeFetch>(r, "EnemyV2");
    registerEnemyKind<KeepDistance>(r, "EnemyThrower");
    EnemySight::registerType(r);
    EnemyMelee::registerType(r);
    EnemyBatVolume::registerType(r);
    AlertTrigger::registerType(r);
    CoverPosition::registerType(r);
    CoverSeekingEnemy::registerType(r);
    ShootAndFleeEnemy::registerType(r);
}

}  // namespace rb
