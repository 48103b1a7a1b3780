/*
 * Routes velocity, force, wake and sleep calls to the physics world while the component is
 * registered there, and falls back on its own fields otherwise. onEnable sets m_world and
 * onDisable clears it, and that pointer decides which path a call takes. Move targets are only
 * stored here, each behind a flag.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine_context.h"
#include "engine/core/services.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/type_builder.h"

namespace rb {

void Rigidbody::setKinematic(bool value) {
    // An unchanged value returns early, so the world is told only about real switches.
    if (m_isKinematic == value) return;
    m_isKinematic = value;
    if (m_world) m_world->bodyChanged(*this);
}

void Rigidbody::movePosition(vec3 target) {
    // Targets replace each other rather than add up: x = 1 followed by x = 2 leaves x = 2.
    m_hasMove = true;
    m_moveTarget = target;
}

void Rigidbody::moveRotation(quat target) {
    m_hasMoveRotation = true;
    m_moveRotation = glm::normalize(target);
}

vec3 Rigidbody::velocity() const { return m_world ? m_world->bodyVelocity(*this) : m_velocity; }

void Rigidbody::setVelocity(vec3 v) {
    m_velocity = v;
    if (m_world) m_world->setBodyVelocity(*this, v);
}

vec3 Rigidbody::angularVelocity() const { return m_world ? m_world->bodyAngularVelocity(*this) : m_angularVelocity; }

void Rigidbody::setAngularVelocity(vec3 v) {
    m_angularVelocity = v;
    if (m_world) m_world->setBodyAngularVelocity(*this, v);
}

void Rigidbody::addForce(vec3 force, bool impulse) {
    // Without a world the vectors are summed, impulses apart from forces: impulses of 2 and 3
    // along x leave 5 in m_pendingImpulse.
    if (m_world) m_world->applyForce(*this, force, impulse);
    else if (impulse) m_pendingImpulse += force;
    else m_pendingForce += force;
}

void Rigidbody::wakeUp() {
    if (m_world) m_world->wakeBody(*this);
}

bool Rigidbody::isSleeping() const { return m_world ? m_world->bodySleeping(*this) : false; }

void Rigidbody::onEnable() {
    // With no physics service installed m_world stays null and the fields keep serving the calls.
    if (auto* w = context().services().physics.get()) {
        m_world = w;
        w->addBody(*this);
    }
}

void Rigidbody::onDisable() {
    if (m_world) m_world->removeBody(*this);
    m_world = nullptr;
}

void Rigidbody::registerType(Registry& r) {
    TypeBuilder<Rigidbody>(r, "Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::m_isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("continuousDetection", &Rigidbody::continuousDetection);
}

}  // namespace rb
