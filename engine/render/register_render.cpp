/*
 * Makes the render components and the Mesh asset known to the engine's registry and ensures that a
 * renderer is present. A renderer installed beforehand is kept.
 */
#include "engine/render/register_render.h"

#include "engine/animation/animator.h"
#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/core/services.h"
#include "engine/render/character_model.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/type_builder.h"

namespace rb {

void registerRender(EngineContext& engine) {
    Registry& r = engine.registry();
    // MeshRenderer stands for the whole group: once it is registered, another call returns here,
    // which also skips the renderer default at the end. A renderer removed after the first call is
    // therefore not replaced by calling this again.
    if (r.find("MeshRenderer")) return;
    assetType<Mesh>(r, "Mesh")
        .field("vertices", &Mesh::vertices)
        .field("uv", &Mesh::uv)
        .field("triangles", &Mesh::triangles)
        .field("normals", &Mesh::normals);
    MeshFilter::registerType(r);
    MeshRenderer::registerType(r);
    SpriteRenderer::registerType(r);
    TextMesh::registerType(r);
    ParticleSystem::registerType(r);
    CharacterModel::registerType(r);
    // Headless until the windowed shell installs the screen renderer.
    if (!engine.services().renderer) engine.services().renderer = std::make_shared<NullRenderer>();
}

}  // namespace rb
