#pragma once
// A joint ties this object's Rigidbody to `connectedBody` (ragdoll limbs) at
// `anchor`, given in this object's local space. Cone-twist joints limit the
// swing within two half-angles and the twist about `axis`; point joints only
// keep the anchor together; hinge joints turn about `axis` within
// lowLimit..highLimit.
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace rb {

class Registry;
class Rigidbody;
class PhysicsWorld;

enum class JointType { Point, ConeTwist, Hinge };

class Joint : public Component {
public:
    JointType type = JointType::ConeTwist;
    Ref<Rigidbody> connectedBody;  // none: tied to a fixed point in the world
    vec3 anchor{0.f};              // local to this object
    vec3 axis{1.f, 0.f, 0.f};      // twist / hinge axis, local to this object
    float swingSpan1 = 45.f;       // degrees
    float swingSpan2 = 45.f;
    float twistSpan = 20.f;
    float lowLimit = -45.f;  // hinge, degrees
    float highLimit = 45.f;
    bool enableCollision = false;  // whether the two tied bodies collide with each other

    void onEnable() override;
    void onDisable() override;

    static void registerType(Registry& r);

    // Engine internals
    int m_slot = -1;
    PhysicsWorld* m_world = nullptr;
};

}  // namespace rb
