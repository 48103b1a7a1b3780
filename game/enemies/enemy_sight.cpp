/*
 * Works out on every update whether the watched target is visible and stores the answer in
 * playerInSight. canSee first looks for the target's own collider among those overlapping the
 * radius, then checks the view angle, and last casts a ray that has to hit the target itself. The
 * two helpers in namespace sight also serve the melee range test.
 */
#include "game/enemies/enemy_sight.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/type_builder.h"

namespace rb {

namespace sight {

float vectorAngle(vec3 a, vec3 b) {
    float s = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (s < 1e-15f) return 0.f;
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. The
    // factor turns radians into degrees, so perpendicular vectors give 90.
    return std::acos(std::clamp(glm::dot(a, b) / s, -1.f, 1.f)) * 57.29578f;
}

vec3 horizontalDirection(vec3 p, vec3 q) {
    vec3 d = q - p;
    float len = glm::length(d);
    vec3 u = len > 1e-5f ? d / len : vec3(0.f);
    // An offset of (3, 4, 0) has length 5 and becomes (0.6, 0, 0).
    u.y = 0.f;  // not renormalised: a target above or below counts as straight ahead
    return u;
}

}  // namespace sight

bool EnemySight::canSee(const Ref<Transform>& enemy, const Ref<Transform>& player, float maxangle, float maxradius) {
    Collider* hits[sight::kBufferSize] = {};
    vec3 origin = enemy->position();
    int count = physics::overlapSphere(origin, maxradius, hits, sight::kBufferSize);
    if (count == 0) return false;
    for (int i = 0; i < count; ++i) {
        Collider* c = hits[i];
        // Only a collider on the target's own object counts; one on a child object has another
        // transform and is passed over.
        if (!c || &c->transform() != player.get()) continue;
        vec3 target = player->position();
        vec3 u = sight::horizontalDirection(origin, target);
        if (sight::vectorAngle(u, enemy->forward()) > maxangle) continue;
        physics::RaycastHit hit;
        // An obstacle in between takes the hit instead, so the transform comparison below fails.
        if (physics::raycast(origin, target - origin, hit, maxradius)) {
            Engine::current().log("Colliding with ");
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
