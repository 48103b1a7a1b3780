#pragma once
// Scene queries on the running engine's physics world.
//
// Queries see enabled colliders of active objects, at their current poses
// (objects moved since the last physics step are brought up to date first).
// Trigger volumes are skipped unless physics::queriesHitTriggers is set.
#include <cstdint>

#include "engine/core/math_types.h"

namespace rb {

class Collider;

namespace physics {

struct RaycastHit {
    vec3 point{0.f};
    vec3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
};

// The first collider hit along `direction` (need not be unit) within
// `maxDistance`. A collider that contains the origin is never reported.
bool raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance);
bool raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask);
// Writes at most `capacity` colliders overlapping the sphere into `results`,
// in creation order; returns the count written.
int overlapSphere(vec3 center, float radius, Collider** results, int capacity);
int overlapSphere(vec3 center, float radius, Collider** results, int capacity, uint32_t layerMask);

// The first face of the level's fixed geometry (colliders without a body, and
// bodies moved by code such as door leaves; never characters, loose objects or
// triggers) that an upright capsule (`height` with its caps) meets when moved
// from `center` by `distance` along `direction`. Faces it would slide along or
// leave do not count, so a capsule touching a wall is free to move along it.
bool capsuleCastLevel(vec3 center, float radius, float height, vec3 direction, float distance, RaycastHit& hit);

constexpr uint32_t kAllLayers = 0xffffffffu;

// Project setting: whether queries report trigger volumes. Off: pickups and
// range rings neither block moves nor hide characters from sight.
extern bool queriesHitTriggers;

}  // namespace physics
}  // namespace rb
