/*
 * Decides whether an enemy sees its target, by three tests that go from coarse to fine: within the
 * radius, within the angle, and first in the way of a ray. The per-frame update stores the answer
 * in playerInSight, which movement rules then read.
 */
#include "game/enemies/enemy_sight.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "game/characters/sight_geometry.h"

namespace rb {

bool EnemySight::canSee(const Ref<Transform>& enemy, const Ref<Transform>& player, float maxangle, float maxradius) {
    Collider* hits[sight::kBufferSize] = {};
    vec3 origin = enemy->position();
    int count = physics::overlapSphere(origin, maxradius, hits, sight::kBufferSize);
    if (count == 0) return false;
    for (int i = 0; i < count; ++i) {
        Collider* c = hits[i];
        // Colliders are matched by their transform, so a null target matches none and the answer
        // is false before the target is read.
        if (!c || &c->transform() != player.get()) continue;
        vec3 target = player->position();
        vec3 u = sight::horizontalDirection(origin, target);
        // The limit itself still counts as seen: with maxangle 45, a target at 45 degrees passes
        // and one at 46 fails.
        if (sight::vectorAngle(u, enemy->forward()) > maxangle) continue;
        physics::RaycastHit hit;
        if (physics::raycast(origin, target - origin, hit, maxradius)) {
            Engine::current().debug("Colliding with ");
            if (hit.collider && &hit.collider->transform() == player.get()) return true;
        }
    }
    return false;
}

void EnemySight::update() { playerInSight = canSee(Ref<Transform>(&transform()), playerTransform, maxAngle, radius); }

void EnemySight::registerType(Registry& r) {
    TypeBuilder<EnemySight>(r, "Gizmoss")
        .needs({"player"})
        .field("radius", &EnemySight::radius)
        .field("maxAngle", &EnemySight::maxAngle)
        .field("player", &EnemySight::playerTransform);
}

}  // namespace rb
