#include "game/player/register_player.h"

#include "game/player/closest_enemy_tracker.h"
#include "game/player/placeholder_bat_marker.h"
#include "game/player/placeholder_bat_volume.h"
#include "game/player/player_controller.h"
#include "game/player/player_melee.h"
#include "game/player/player_melee_range.h"

namespace rb {

void registerPlayer(Registry& r) {
    PlayerController::registerType(r);
    PlayerMelee::registerType(r);
    ClosestEnemyTracker::registerType(r);
    PlayerMeleeRange::registerType(r);
    PlaceholderBatVolume::registerType(r);
    PlaceholderBatMarker::registerType(r);
}

}  // namespace rb
