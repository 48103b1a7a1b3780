#include "game/player/closeTrigger.h"

#include "game/enemies/EnemyV2.h"
#include "game/flow/Gamemanager.h"
#include "game/player/Player.h"

namespace rb {

void closeTrigger::start() {
    const auto& enemies = Gamemanager::_instance->enemies;
    if (!enemies.empty()) LastEnemy = &enemies.front()->transform();
}

Ref<Transform> closeTrigger::Findclosestenemy() {
    Find();
    return LastEnemy;
}

void closeTrigger::Find() {
    enemiesInScene = Gamemanager::_instance->enemies;
    for (const Ref<EnemyV2>& entry : enemiesInScene) {
        // Dead enemies leave the list before they go; a stale entry is skipped.
        EnemyV2* e = entry.get();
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

}  // namespace rb
