#include "engine/nav/nav_world.h"

#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh_agent.h"

namespace rb {

struct NavWorld::Impl {};

NavWorld::NavWorld(Engine& engine) : m_engine(&engine), m(std::make_unique<Impl>()) {}
NavWorld::~NavWorld() { m_engine->removeSystem(this); }

void NavWorld::run(Phase phase, Scene* scene) {
    m_scene = scene;
    if (phase == Phase::AfterUpdate) updateAgents(m_engine->time().deltaTime);
}
bool NavWorld::build(Scene&) { return false; }
bool NavWorld::build(const std::vector<vec3>&, const std::vector<int>&, const NavBuildSettings&) { return false; }
void NavWorld::clear() {}
bool NavWorld::hasMesh() const { return false; }
void NavWorld::ensureBuilt() {}
void NavWorld::updateAgents(float) {}
bool NavWorld::nearestPoint(vec3, vec3&, vec3) const { return false; }
bool NavWorld::findPath(vec3, vec3, std::vector<vec3>&) const { return false; }
bool NavWorld::randomPoint(float (*)(void*), void*, vec3&) const { return false; }
bool NavWorld::randomPointAround(vec3, float, float (*)(void*), void*, vec3&) const { return false; }
std::vector<std::vector<vec3>> NavWorld::debugPolygons() const { return {}; }
int NavWorld::agentCount() const { return 0; }
void NavWorld::addAgent(NavMeshAgent&) {}
void NavWorld::removeAgent(NavMeshAgent&) {}
bool NavWorld::agentSetDestination(NavMeshAgent& a, vec3 target) {
    a.m_destination = target;
    return false;
}
void NavWorld::agentWarp(NavMeshAgent& a, vec3 position) { a.transform().setPosition(position); }
void NavWorld::agentResetPath(NavMeshAgent& a) { a.m_hasPath = false; }
float NavWorld::agentRemainingDistance(const NavMeshAgent&) const { return 0.f; }
std::vector<vec3> NavWorld::agentPathCorners(const NavMeshAgent&) const { return {}; }

}  // namespace rb
