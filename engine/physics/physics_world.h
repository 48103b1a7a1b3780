#pragma once
// The physics service (Bullet inside), installed as engine.services().physics.
//
// Each engine physics step: bring moved colliders and kinematic bodies up to
// their objects' poses, run one Bullet step of the fixed step length, write the
// dynamic bodies' poses back to their objects, then deliver trigger and
// collision callbacks in creation order.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/math_types.h"
#include "engine/physics/physics.h"

namespace rb {

class Collider;
class Rigidbody;
class Joint;
class Scene;

struct PhysicsStats {
    int colliders = 0;
    int bodies = 0;
    int triggerPairs = 0;
    int contactPairs = 0;
    long steps = 0;
};

class PhysicsWorld : public System {
public:
    // Alone in the physics step; first among the systems.
    static constexpr int kOrder = 100;
    explicit PhysicsWorld(EngineContext& engine);
    ~PhysicsWorld() override;

    void run(Phase phase, Scene* scene) override;

    // One simulation step of `dt` seconds with its callbacks (the frame loop
    // calls this with the fixed step; tests and tools may call it directly).
    void step(float dt);
    // Brings every collider and kinematic body to its object's current pose.
    void syncTransforms();

    bool raycast(vec3 origin, vec3 direction, physics::RaycastHit& hit, float maxDistance, bool hitTriggers,
                 uint32_t layerMask = physics::kAllLayers);
    int overlapSphere(vec3 center, float radius, Collider** results, int capacity, bool hitTriggers,
                      uint32_t layerMask = physics::kAllLayers);
    // physics::capsuleCastLevel.
    bool capsuleCastLevel(vec3 center, float radius, float height, vec3 direction, float distance,
                          physics::RaycastHit& hit);

    vec3 gravity() const { return m_gravity; }
    void setGravity(vec3 g);
    PhysicsStats stats() const;
    EngineContext& context() const { return *m_engine; }

    // Registration by the components (onEnable / onDisable) ---------------------
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    // A body's settings changed (kinematic switch, mass...).
    void bodyChanged(Rigidbody& b);

    // Body state access for Rigidbody (no-ops while the body is not simulated).
    vec3 bodyVelocity(const Rigidbody& b) const;
    void setBodyVelocity(Rigidbody& b, vec3 v);
    vec3 bodyAngularVelocity(const Rigidbody& b) const;
    void setBodyAngularVelocity(Rigidbody& b, vec3 v);
    void applyForce(Rigidbody& b, vec3 force, bool impulse);
    void wakeBody(Rigidbody& b);
    bool bodySleeping(const Rigidbody& b) const;

    struct Impl;

private:
    friend struct Impl;
    EngineContext* m_engine;
    vec3 m_gravity{0.f, -9.81f, 0.f};
    std::unique_ptr<Impl> m;
};

// Registers the physics components and installs the world in `engine`.
void registerPhysics(EngineContext& engine);

}  // namespace rb
