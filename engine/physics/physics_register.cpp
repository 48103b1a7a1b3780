// Scene fields of the physics components, and installation of the world.
#include "engine/core/engine_context.h"
#include "engine/core/services.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type_builder.h"

namespace rb {

void registerPhysicsTypes(Registry& r) {
    TypeBuilder<BoxCollider>(r, "BoxCollider")
        .field("isTrigger", static_cast<bool BoxCollider::*>(&Collider::isTrigger))
        .field("center", static_cast<vec3 BoxCollider::*>(&Collider::center))
        .field("size", &BoxCollider::size);
    TypeBuilder<SphereCollider>(r, "SphereCollider")
        .field("isTrigger", static_cast<bool SphereCollider::*>(&Collider::isTrigger))
        .field("center", static_cast<vec3 SphereCollider::*>(&Collider::center))
        .field("radius", &SphereCollider::radius);
    TypeBuilder<CapsuleCollider>(r, "CapsuleCollider")
        .field("isTrigger", static_cast<bool CapsuleCollider::*>(&Collider::isTrigger))
        .field("center", static_cast<vec3 CapsuleCollider::*>(&Collider::center))
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
    TypeBuilder<MeshCollider>(r, "MeshCollider")
        .field("isTrigger", static_cast<bool MeshCollider::*>(&Collider::isTrigger))
        .field("center", static_cast<vec3 MeshCollider::*>(&Collider::center))
        .field("vertices", &MeshCollider::vertices)
        .field("indices", &MeshCollider::indices);
    TypeBuilder<Rigidbody>(r, "Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::m_isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("continuousDetection", &Rigidbody::continuousDetection);
    TypeBuilder<Joint>(r, "Joint")
        .enumField("type", &Joint::type, {"Point", "ConeTwist", "Hinge"})
        .field("connectedBody", &Joint::connectedBody)
        .field("anchor", &Joint::anchor)
        .field("axis", &Joint::axis)
        .field("swingSpan1", &Joint::swingSpan1)
        .field("swingSpan2", &Joint::swingSpan2)
        .field("twistSpan", &Joint::twistSpan)
        .field("lowLimit", &Joint::lowLimit)
        .field("highLimit", &Joint::highLimit)
        .field("enableCollision", &Joint::enableCollision);
}

void registerPhysics(EngineContext& engine) {
    registerPhysicsTypes(engine.registry());
    auto world = std::make_shared<PhysicsWorld>(engine);
    engine.services().physics = world;
    engine.addSystem(world.get());
}

}  // namespace rb
