#include "game/shared/line_of_level.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/shared/tags.h"

namespace rb {

namespace {

constexpr float kChest = 1.f;     // over a character's pivot
constexpr float kStepPast = 0.01f;  // beyond a collider that does not block
constexpr int kMostPassed = 16;     // characters and loose pieces on one line

bool isLevel(const Collider& c) {
    const SceneObject& o = c.object();
    if (o.compareTag(tags::player) || o.compareTag(tags::enemy) || o.compareTag(tags::bullet)) return false;
    const Rigidbody* body = c.attachedRigidbody();
    return !body || body->isKinematic();
}

}  // namespace

bool levelBlocks(vec3 from, vec3 to) {
    const vec3 d = to - from;
    const float length = glm::length(d);
    if (!(length > 1e-4f)) return false;
    const vec3 dir = d / length;
    float travelled = 0.f;
    for (int i = 0; i < kMostPassed && travelled < length; ++i) {
        physics::RaycastHit hit;
        // A collider holding the ray's start is not reported: stepping just
        // inside one that does not block goes on past it.
        if (!physics::raycast(from + dir * travelled, dir, hit, length - travelled)) return false;
        if (hit.collider && isLevel(*hit.collider)) return true;
        travelled += hit.distance + kStepPast;
    }
    return false;
}

bool levelBetween(const Transform& a, const Transform& b) {
    return levelBlocks(a.position() + vec3(0.f, kChest, 0.f), b.position() + vec3(0.f, kChest, 0.f));
}

}  // namespace rb
