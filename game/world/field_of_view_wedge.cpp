/*
 * Fills the object's own mesh with one fixed triangle at start; the object must carry a
 * MeshFilter.
 */
#include "game/world/field_of_view_wedge.h"

#include "engine/render/mesh.h"
#include "engine/scene/type_builder.h"

namespace rb {

void FieldOfViewWedge::start() {
    Mesh& mesh = require<MeshFilter>().ownMesh();
    mesh.vertices = {vec3(0.f, 0.f, 0.f), vec3(50.f, 0.f, 0.f), vec3(0.f, -50.f, 0.f)};
    // One entry per vertex keeps the uv array as long as the vertex array; the triangle uses no
    // texture mapping.
    mesh.uv = {vec2(0.f), vec2(0.f), vec2(0.f)};
    mesh.triangles = {0, 1, 2};
    mesh.normals.clear();
    mesh.markChanged();
}

void FieldOfViewWedge::registerType(Registry& r) { TypeBuilder<FieldOfViewWedge>(r, "FOV"); }

}  // namespace rb
