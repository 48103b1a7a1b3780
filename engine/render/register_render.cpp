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
    if (r.find("MeshRenderer")) return;
    assetType<Mesh>(r, "Mesh")
        .field("vertices", &Mesh::vertices)
        .field("uv", &Mesh::uv)
        .field("triangles", &Mesh::triangles)
        .field("normals", &Mesh::normals);
    TypeBuilder<MeshFilter>(r, "MeshFilter").field("mesh", &MeshFilter::mesh);
    TypeBuilder<MeshRenderer>(r, "MeshRenderer")
        .field("shape", &MeshRenderer::shape)
        .field("color", &MeshRenderer::color)
        .field("size", &MeshRenderer::size)
        .field("offset", &MeshRenderer::offset)
        .field("castShadow", &MeshRenderer::castShadow)
        .field("receiveShadow", &MeshRenderer::receiveShadow)
        .field("mesh", &MeshRenderer::mesh);
    TypeBuilder<SpriteRenderer>(r, "SpriteRenderer")
        .field("color", &SpriteRenderer::color)
        .field("shape", &SpriteRenderer::shape)
        .field("size", &SpriteRenderer::size)
        .field("billboard", &SpriteRenderer::billboard)
        .field("fillAmount", &SpriteRenderer::fillAmount)
        .field("thickness", &SpriteRenderer::thickness)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
    TypeBuilder<TextMesh>(r, "TextMesh")
        .field("color", &TextMesh::color)
        .field("size", &TextMesh::size)
        .field("text", &TextMesh::m_text);
    TypeBuilder<ParticleSystem>(r, "ParticleSystem")
        .field("effect", &ParticleSystem::effect)
        .field("color", &ParticleSystem::color)
        .field("burst", &ParticleSystem::burst)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("size", &ParticleSystem::size)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .op("play", &ParticleSystem::play)
        .op("stop", &ParticleSystem::stop);
    TypeBuilder<CharacterModel>(r, "CharacterModel")
        .field("bodyColor", &CharacterModel::bodyColor)
        .field("skinColor", &CharacterModel::skinColor)
        .field("legColor", &CharacterModel::legColor)
        .field("height", &CharacterModel::height)
        .field("castShadow", &CharacterModel::castShadow)
        .field("animator", &CharacterModel::animator)
        .field("hand", &CharacterModel::hand)
        .field("leftHand", &CharacterModel::leftHand);
    // Headless until the windowed shell installs the screen renderer.
    if (!engine.services().renderer) engine.services().renderer = std::make_shared<NullRenderer>();
}

}  // namespace rb
