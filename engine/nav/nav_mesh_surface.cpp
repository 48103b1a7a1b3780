#include "engine/nav/nav_mesh_surface.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/nav/nav_world.h"

namespace rb {

void NavMeshSurface::buildNavMesh() {
    if (auto* w = context().services().nav.get()) w->build(scene());
}

void NavMeshSurface::onEnable() {
    if (auto* w = context().services().nav.get()) w->markDirty();
}

void NavMeshSurface::onDisable() {
    if (auto* w = context().services().nav.get()) w->markDirty();
}

}  // namespace rb
