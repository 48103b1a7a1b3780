/*
 * Picks the mesh to draw, the renderer's own before that of a MeshFilter on the same object, and
 * registers the component's fields by name.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/scene/type_builder.h"

namespace rb {

const Mesh* MeshRenderer::customMesh() const {
    // The pointer is borrowed: it lasts only while some shared_ptr still holds the mesh.
    if (mesh) return mesh.get();
    if (auto* f = object().getComponent<MeshFilter>()) return f->mesh.get();
    return nullptr;
}

void MeshRenderer::registerType(Registry& r) {
    TypeBuilder<MeshRenderer>(r, "MeshRenderer")
        .field("shape", &MeshRenderer::shape)
        .field("color", &MeshRenderer::color)
        .field("size", &MeshRenderer::size)
        .field("offset", &MeshRenderer::offset)
        .field("castShadow", &MeshRenderer::castShadow)
        .field("receiveShadow", &MeshRenderer::receiveShadow)
        .field("ground", &MeshRenderer::ground)
        .field("mesh", &MeshRenderer::mesh);
}

}  // namespace rb
