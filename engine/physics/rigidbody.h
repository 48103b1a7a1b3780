#pragma once
// A rigid body: the colliders of its object (and of children without a body of
// their own) move as one. Dynamic bodies are moved by the simulation and write
// their pose back to the object after each physics step; kinematic bodies
// follow their object and are moved by code or movePosition.
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class PhysicsWorld;
class Registry;

class Rigidbody : public Component {
public:
    float mass = 1.f;
    bool useGravity = true;
    bool freezeRotation = false;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool continuousDetection = false;  // swept tests for fast bodies

    bool isKinematic() const { return m_isKinematic; }
    void setKinematic(bool value);

    // Moves the body to `target` during the next physics step. A dynamic body
    // travels there as a velocity for that step, so walls and furniture stop or
    // get pushed; a kinematic body goes there directly.
    void movePosition(vec3 target);
    void moveRotation(quat target);

    vec3 velocity() const;
    void setVelocity(vec3 v);
    vec3 angularVelocity() const;
    void setAngularVelocity(vec3 v);
    void addForce(vec3 force, bool impulse = false);

    // Puts a dormant body back into the simulation.
    void wakeUp();
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

    // Engine internals ---------------------------------------------------------
    PhysicsWorld* world() const { return m_world; }
    int m_slot = -1;
    bool m_hasMove = false;
    bool m_hasMoveRotation = false;
    vec3 m_moveTarget{0.f};
    quat m_moveRotation{1, 0, 0, 0};
    vec3 m_velocity{0.f};  // last known, while not in the world
    vec3 m_angularVelocity{0.f};
    vec3 m_pendingForce{0.f};
    vec3 m_pendingImpulse{0.f};

    static void registerType(Registry& r);

private:
    friend class PhysicsWorld;
    bool m_isKinematic = false;
    PhysicsWorld* m_world = nullptr;
};

}  // namespace rb
