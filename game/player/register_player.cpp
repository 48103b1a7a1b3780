#include "game/player/register_player.h"

#include "game/player/aim_source.h"
#include "game/player/closest_enemy_tracker.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/player/player_melee.h"
#include "game/player/ragdoll.h"
#include "game/player/shooter.h"

namespace rb {

void registerPlayer(Registry& r) {
    PlayerController::registerType(r);
    Health::registerType(r);
    Ragdoll::registerType(r);
    Shooter::registerType(r);
    AimSource::registerType(r);
    PlayerMelee::registerType(r);
    ClosestEnemyTracker::registerType(r);
}

}  // namespace rb
