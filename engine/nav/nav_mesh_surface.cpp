/*
 * Ties the surface component to the navigation world and describes its settings to the type
 * registry. Enabling or disabling it only marks the mesh dirty, while buildNavMesh builds at once.
 * One table of names, members and ranges drives both the field registration and the range checks.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/type_builder.h"

namespace rb {

// The build takes its settings from the first surface found in the scene, which need not be this
// one.
void NavMeshSurface::buildNavMesh() {
    if (auto* w = context().services().nav.get()) w->build(scene());
}

void NavMeshSurface::onEnable() {
    if (auto* w = context().services().nav.get()) w->markDirty();
}

// A build that finds the surface disabled clears the mesh, so disabling calls for a rebuild too.
void NavMeshSurface::onDisable() {
    if (auto* w = context().services().nav.get()) w->markDirty();
}

namespace {

// What each setting may be: the build turns most of them into counts of
// cells, so a value far outside (an agent radius of 4294967297) is refused
// where the file sets it rather than becoming a count no int holds.
struct Setting {
    const char* field;
    float NavMeshSurface::*member;
    float lo, hi;
};
constexpr Setting kSettings[] = {
    {"agentRadius", &NavMeshSurface::agentRadius, 0.f, 50.f},
    {"agentHeight", &NavMeshSurface::agentHeight, 0.f, 100.f},
    {"agentMaxClimb", &NavMeshSurface::agentMaxClimb, 0.f, 100.f},
    {"agentMaxSlope", &NavMeshSurface::agentMaxSlope, 0.f, 90.f},
    {"cellSize", &NavMeshSurface::cellSize, 0.01f, 10.f},
    {"cellHeight", &NavMeshSurface::cellHeight, 0.01f, 10.f},
    {"minRegionArea", &NavMeshSurface::minRegionArea, 0.f, 10000.f},
    {"edgeMaxError", &NavMeshSurface::edgeMaxError, 0.f, 100.f},
    {"detailSampleDistance", &NavMeshSurface::detailSampleDistance, 0.f, 1000.f},
};

template <size_t I>
std::string withinRange(const NavMeshSurface& s) {
    const Setting& setting = kSettings[I];
    const float v = s.*setting.member;
    // The bounds themselves pass; NaN fails both comparisons and is refused. An agentRadius of 60
    // gives "60 lies outside 0..50".
    if (v >= setting.lo && v <= setting.hi) return "";
    char text[96];
    std::snprintf(text, sizeof text, "%g lies outside %g..%g", double(v), double(setting.lo), double(setting.hi));
    return text;
}

// With the row index as template argument, each check is a plain function that knows its own
// setting.
template <size_t... I>
void addSettings(TypeBuilder<NavMeshSurface>& type, std::index_sequence<I...>) {
    (type.field(kSettings[I].field, kSettings[I].member), ...);
    (type.check(kSettings[I].field, &withinRange<I>), ...);
}

}  // namespace

void NavMeshSurface::registerType(Registry& r) {
    TypeBuilder<NavMeshSurface> type(r, "NavMeshSurface");
    // The count comes from the table, so a new row registers itself, but NavWorld::build must
    // still copy its value.
    addSettings(type, std::make_index_sequence<std::size(kSettings)>());
}

}  // namespace rb
