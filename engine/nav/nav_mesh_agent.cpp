/*
 * Ties the component to NavWorld, which owns the crowd and does the path and movement work.
 * Enabling stores the world and registers the agent, disabling undoes both, and in between calls
 * are passed on. Without a world they fall back to a remembered target, a plain transform move or
 * an empty result.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/services.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/type_builder.h"

namespace rb {

bool NavMeshAgent::setDestination(vec3 target) {
    if (!m_world) {
        // Not yet on the crowd (object inactive): remembered for when it joins.
        m_destination = target;
        // Joining does not act on this flag: the first crowd step after the agent is placed turns
        // the stored target into a path.
        m_wantDestination = true;
        return false;
    }
    return m_world->agentSetDestination(*this, target);
}

float NavMeshAgent::remainingDistance() const { return m_world ? m_world->agentRemainingDistance(*this) : 0.f; }

void NavMeshAgent::warp(vec3 position) {
    if (m_world) m_world->agentWarp(*this, position);
    else transform().setPosition(position);
}

void NavMeshAgent::resetPath() {
    if (m_world) m_world->agentResetPath(*this);
    // Cleared even without a world, so a target remembered while inactive is not pursued after
    // enabling.
    m_wantDestination = false;
}

std::vector<vec3> NavMeshAgent::pathCorners() const {
    return m_world ? m_world->agentPathCorners(*this) : std::vector<vec3>{};
}

void NavMeshAgent::onEnable() {
    if (auto* w = context().services().nav.get()) {
        m_world = w;
        w->addAgent(*this);
    }
}

void NavMeshAgent::onDisable() {
    if (m_world) m_world->removeAgent(*this);
    m_world = nullptr;
    m_velocity = m_desiredVelocity = vec3(0.f);
}

void NavMeshAgent::registerType(Registry& r) {
    TypeBuilder<NavMeshAgent>(r, "NavMeshAgent")
        .field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("baseOffset", &NavMeshAgent::baseOffset);
}

}  // namespace rb
