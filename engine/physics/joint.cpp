#include "engine/physics/joint.h"

#include "engine/core/engine_context.h"
#include "engine/core/services.h"
#include "engine/physics/physics_world.h"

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

}  // namespace rb
