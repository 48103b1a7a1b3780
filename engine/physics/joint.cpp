/*
 * Ties a joint's place in the physics world to its enabled state and registers its fields. The
 * world found in onEnable is kept in m_world, so onDisable leaves the one that was joined, or does
 * nothing if there was none.
 */
#include "engine/physics/joint.h"

#include "engine/core/engine_context.h"
#include "engine/core/services.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type_builder.h"

namespace rb {

void Joint::onEnable() {
    if (auto* w = context().services().physics.get()) {
        m_world = w;
        w->addJoint(*this);
    }
}

void Joint::onDisable() {
    if (m_world) m_world->removeJoint(*this);
    m_world = nullptr;
}

void Joint::registerType(Registry& r) {
    // The type names stand in the order of JointType's enumerators; keep the two lists in step.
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

}  // namespace rb
