#pragma once
// What a collision callback is told about the other side of a contact.
#include <vector>

#include "engine/core/math_types.h"

namespace rb {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    vec3 point{0.f};   // world position of the contact
    vec3 normal{0.f};  // unit surface normal, pointing from the other side towards the receiver
};

// Passed to onCollisionEnter of each side; everything named here is "the other side".
struct Collision {
    Collider* collider = nullptr;    // the other side's collider
    SceneObject* object = nullptr;   // the other side's object (the collider's object)
    Rigidbody* rigidbody = nullptr;  // the other side's body, nullptr for static geometry
    std::vector<ContactPoint> contacts;
    vec3 relativeVelocity{0.f};        // the other side's velocity minus the receiver's
    Collider* thisCollider = nullptr;  // the receiver's own collider in this contact
};

}  // namespace rb
