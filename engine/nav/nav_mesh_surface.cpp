/*
 * Lets a scene object supply the navigation-mesh settings and ask for the mesh to be rebuilt.
 * Enabling or disabling it only marks the NavWorld dirty and leaves the work to ensureBuilt, while
 * buildNavMesh rebuilds at once. Without a navigation service, each of these does nothing.
 */
#include "engine/nav/nav_mesh_surface.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/type_builder.h"

namespace rb {

// The result of build is dropped; a caller who needs to know whether a mesh exists can ask
// NavWorld::hasMesh.
void NavMeshSurface::buildNavMesh() {
    if (auto* w = context().services().nav.get()) w->build(scene());
}

void NavMeshSurface::onEnable() {
    if (auto* w = context().services().nav.get()) w->markDirty();
}

void NavMeshSurface::onDisable() {
    if (auto* w = context().services().nav.get()) w->markDirty();
}

void NavMeshSurface::registerType(Registry& r) {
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
}

}  // namespace rb
