#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_object.h"

namespace rb {

const Mesh* MeshRenderer::customMesh() const {
    if (mesh) return mesh.get();
    if (auto* f = object().getComponent<MeshFilter>()) return f->mesh.get();
    return nullptr;
}

}  // namespace rb
