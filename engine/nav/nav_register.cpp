// Scene fields of the navigation components, and installation of the world.
#include "engine/core/engine_context.h"
#include "engine/core/services.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/type_builder.h"

namespace rb {

static void registerNavigationTypes(Registry& r) {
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
    TypeBuilder<NavMeshSurface>(r, "NavMeshSurface")
        .field("agentRadius", &NavMeshSurface::agentRadius)
        .field("agentHeight", &NavMeshSurface::agentHeight)
        .field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
        .field("cellSize", &NavMeshSurface::cellSize)
        .field("cellHeight", &NavMeshSurface::cellHeight)
        .field("minRegionArea", &NavMeshSurface::minRegionArea)
        .field("edgeMaxError", &NavMeshSurface::edgeMaxError)
        .field("detailSampleDistance", &NavMeshSurface::detailSampleDistance);
    TypeBuilder<NavMeshObstacle>(r, "NavMeshObstacle")
        .field("useColliderBounds", &NavMeshObstacle::useColliderBounds)
        .field("center", &NavMeshObstacle::center)
        .field("size", &NavMeshObstacle::size)
        .field("carve", &NavMeshObstacle::carve);
}

void registerNavigation(EngineContext& engine) {
    registerNavigationTypes(engine.registry());
    auto world = std::make_shared<NavWorld>(engine);
    engine.services().nav = world;
    engine.addSystem(world.get());
}

}  // namespace rb
