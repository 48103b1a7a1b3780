#include "game/player/closest_enemy_tracker.h"

#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"

namespace rb {

void ClosestEnemyTracker::start() {
    const auto& enemies = MatchController::_instance->enemies;
    if (!enemies.empty()) LastEnemy = &enemies.front()->transform();
}

Ref<Transform> ClosestEnemyTracker::Findclosestenemy() {
    Find();
    return LastEnemy;
}

void ClosestEnemyTracker::Find() {
    enemiesInScene = MatchController::_instance->enemies;
    for (const Ref<EnemyController>& entry : enemiesInScene) {
        // Dead enemies leave the list before they go; a stale entry is skipped.
        EnemyController* e = entry.get();
        if (!e) continue;
        if (LastEnemy == &e->transform()) continue;
        if (!LastEnemy) {
            // The target died: fall back on the first enemy at once; the next
            // search (0.3 s later) finds the closest again.
            LastEnemy = &enemiesInScene.front()->transform();
            return;
        }
        const vec3 from = playerScript->transform().position();
        // Strictly closer only: at equal distances the current target stays.
        if (glm::distance(from, LastEnemy->position()) > glm::distance(from, e->transform().position()))
            LastEnemy = &e->transform();
    }
}

void ClosestEnemyTracker::registerType(Registry& r) {
    TypeBuilder<ClosestEnemyTracker>(r, "closeTrigger")
        .field("playerScript", &ClosestEnemyTracker::playerScript)
        .refName("LastEnemy", &ClosestEnemyTracker::LastEnemy);
}

}  // namespace rb
