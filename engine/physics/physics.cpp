/*
 * Forwards scene queries to the physics world of the current engine, looked up afresh at each
 * call. With no engine or no physics service, a query reports no hit or zero colliders and leaves
 * the caller's output as it was.
 */
#include "engine/physics/physics.h"

#include "engine/core/engine_context.h"
#include "engine/core/services.h"
#include "engine/physics/physics_world.h"

namespace rb::physics {

// Read at each raycast and overlap call, so a change counts from the next query.
bool queriesHitTriggers = false;

PhysicsWorld* currentWorld() {
    EngineContext* e = EngineContext::currentOrNull();
    return e ? e->services().physics.get() : nullptr;
}

bool raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance) {
    PhysicsWorld* w = currentWorld();
    return w && w->raycast(origin, direction, hit, maxDistance, queriesHitTriggers);
}

int overlapSphere(vec3 center, float radius, Collider** results, int capacity) {
    PhysicsWorld* w = currentWorld();
    return w ? w->overlapSphere(center, radius, results, capacity, queriesHitTriggers) : 0;
}

// Unlike the other queries, this one does not hand on queriesHitTriggers.
bool capsuleCastLevel(vec3 center, float radius, float height, vec3 direction, float distance, RaycastHit& hit) {
    PhysicsWorld* w = currentWorld();
    return w && w->capsuleCastLevel(center, radius, height, direction, distance, hit);
}

}  // namespace rb::physics

namespace rb::physics {

// Differs from the shorter overload only in handing on a layer mask.
bool raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    PhysicsWorld* w = currentWorld();
    return w && w->raycast(origin, direction, hit, maxDistance, queriesHitTriggers, layerMask);
}

int overlapSphere(vec3 center, float radius, Collider** results, int capacity, uint32_t layerMask) {
    PhysicsWorld* w = currentWorld();
    return w ? w->overlapSphere(center, radius, results, capacity, queriesHitTriggers, layerMask) : 0;
}

}  // namespace rb::physics
