#pragma once
// A triangle mesh built by code or read from a data asset ("type": "Mesh"),
// and the MeshFilter component that holds one for a MeshRenderer with shape
// "custom".
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class Registry;

struct Mesh {
    std::vector<vec3> vertices;
    std::vector<vec2> uv;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<vec3> normals;   // empty: the renderer computes flat normals

    // Bump after editing so the renderer uploads the mesh again.
    void markChanged() { ++version; }
    // True when every triangle index names a vertex and uv/normals, if
    // given, match the vertex count.
    bool valid() const;
    uint64_t version = 1;
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // Replaces the mesh with a new one of its own (meshes from assets are shared).
    Mesh& ownMesh();

    static void registerType(Registry& r);
};

}  // namespace rb
