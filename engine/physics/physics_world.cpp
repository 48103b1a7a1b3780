#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace rb {

struct PhysicsWorld::Impl {};

PhysicsWorld::PhysicsWorld(Engine& engine) : m_engine(&engine), m(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() { m_engine->removeSystem(this); }

void PhysicsWorld::run(Phase phase, Scene*) {
    if (phase == Phase::PhysicsStep) step(m_engine->time().fixedDeltaTime);
}
void PhysicsWorld::step(float) {}
void PhysicsWorld::syncTransforms() {}
bool PhysicsWorld::raycast(vec3, vec3, physics::RaycastHit&, float, bool) { return false; }
int PhysicsWorld::overlapSphere(vec3, float, Collider**, int, bool) { return 0; }
void PhysicsWorld::setGravity(vec3 g) { m_gravity = g; }
PhysicsStats PhysicsWorld::stats() const { return {}; }
void PhysicsWorld::addCollider(Collider&) {}
void PhysicsWorld::removeCollider(Collider&) {}
void PhysicsWorld::addBody(Rigidbody&) {}
void PhysicsWorld::removeBody(Rigidbody&) {}
void PhysicsWorld::addJoint(Joint&) {}
void PhysicsWorld::removeJoint(Joint&) {}
void PhysicsWorld::bodyChanged(Rigidbody&) {}
vec3 PhysicsWorld::bodyVelocity(const Rigidbody& b) const { return b.m_velocity; }
void PhysicsWorld::setBodyVelocity(Rigidbody& b, vec3 v) { b.m_velocity = v; }
vec3 PhysicsWorld::bodyAngularVelocity(const Rigidbody& b) const { return b.m_angularVelocity; }
void PhysicsWorld::setBodyAngularVelocity(Rigidbody& b, vec3 v) { b.m_angularVelocity = v; }
void PhysicsWorld::applyForce(Rigidbody&, vec3, bool) {}
void PhysicsWorld::wakeBody(Rigidbody&) {}
bool PhysicsWorld::bodySleeping(const Rigidbody&) const { return false; }

}  // namespace rb
