/*
 * Checks that a mesh's arrays fit together and lets a MeshFilter hold either a shared mesh or a
 * fresh one of its own.
 */
#include "engine/render/mesh.h"

#include "engine/scene/type_builder.h"

namespace rb {

// An entirely empty mesh passes.
bool Mesh::valid() const {
    if (triangles.size() % 3 != 0) return false;
    for (int i : triangles)
        if (i < 0 || size_t(i) >= vertices.size()) return false;
    if (!uv.empty() && uv.size() != vertices.size()) return false;
    if (!normals.empty() && normals.size() != vertices.size()) return false;
    return true;
}

// Other holders keep the old mesh; the new one starts empty.
Mesh& MeshFilter::ownMesh() {
    mesh = std::make_shared<Mesh>();
    return *mesh;
}

void MeshFilter::registerType(Registry& r) {
    TypeBuilder<MeshFilter>(r, "MeshFilter").field("mesh", &MeshFilter::mesh);
}

}  // namespace rb
