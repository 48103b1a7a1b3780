#include "game/player/closest_enemy_tracker.h"

#include "engine/scene/type_builder.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"

namespace rb {

void ClosestEnemyTracker::start() {
    const auto& enemies = MatchController::instance->enemies;
    if (!enemies.empty()) closest = &enemies.front()->transform();
}

Ref<Transform> ClosestEnemyTracker::findClosest() {
    search();
    return closest;
}

void ClosestEnemyTracker::search() {
    m_enemies = MatchController::instance->enemies;
    for (const Ref<Character>& entry : m_enemies) {
        // Dead enemies leave the list before they go; a stale entry is skipped.
        Character* e = entry.get();
        if (!e) continue;
        if (closest == &e->transform()) continue;
        if (!closest) {
            // The target died: fall back on the first enemy at once; the next
            // search (0.3 s later) finds the closest again.
            closest = &m_enemies.front()->transform();
            return;
        }
        const vec3 from = player->transform().position();
        // Strictly closer only: at equal distances the current target stays.
        if (glm::distance(from, closest->position()) > glm::distance(from, e->transform().position()))
            closest = &e->transform();
    }
}

void ClosestEnemyTracker::registerType(Registry& r) {
    TypeBuilder<ClosestEnemyTracker>(r, "closeTrigger")
        .field("playerScript", &ClosestEnemyTracker::player)
        .refName("LastEnemy", &ClosestEnemyTracker::closest);
}

}  // namespace rb
