#include "engine/nav/nav_mesh_obstacle.h"

#include "engine/core/engine_context.h"
#include "engine/core/services.h"
#include "engine/nav/nav_world.h"

namespace rb {

// Obstacles are baked into the mesh; a change shows at the next build.
void NavMeshObstacle::onEnable() {}
void NavMeshObstacle::onDisable() {}

}  // namespace rb
