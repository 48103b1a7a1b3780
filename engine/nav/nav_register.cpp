// Installation of the navigation: the component types and the world.
#include "engine/core/engine_context.h"
#include "engine/core/services.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_world.h"

namespace rb {

void registerNavigation(EngineContext& engine) {
    Registry& r = engine.registry();
    NavMeshAgent::registerType(r);
    NavMeshSurface::registerType(r);
    NavMeshObstacle::registerType(r);
    auto world = std::make_shared<NavWorld>(engine);
    engine.services().nav = world;
    engine.addSystem(world.get());
}

}  // namespace rb
