#include "engine/nav/nav_mesh_obstacle.h"

#include "engine/core/engine_context.h"
#include "engine/core/services.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/type_builder.h"

namespace rb {

// Obstacles are baked into the mesh; a change shows at the next build. A gate
// opens and closes its place on the built mesh.
void NavMeshObstacle::onEnable() {
    if (gate)
        if (auto* w = context().services().nav.get()) w->setGateOpen(*this, false);
}
void NavMeshObstacle::onDisable() {
    if (gate)
        if (auto* w = context().services().nav.get()) w->setGateOpen(*this, true);
}

void NavMeshObstacle::registerType(Registry& r) {
    TypeBuilder<NavMeshObstacle>(r, "NavMeshObstacle")
        .field("useColliderBounds", &NavMeshObstacle::useColliderBounds)
        .field("center", &NavMeshObstacle::center)
        .field("size", &NavMeshObstacle::size)
        .field("carve", &NavMeshObstacle::carve);
}

}  // namespace rb
