/*
 * Gathers the player folder's component registrations into one call, handing the same registry to
 * each type's own registerType in turn.
 */
#include "game/player/register_player.h"

#include "game/player/closest_enemy_tracker.h"
#include "game/player/player_controller.h"
#include "game/player/player_look.h"
#include "game/player/player_melee.h"

namespace rb {

void registerPlayer(Registry& r) {
    PlayerController::registerType(r);
    PlayerMelee::registerType(r);
    ClosestEnemyTracker::registerType(r);
    PlayerLook::registerType(r);
}

}  // namespace rb
