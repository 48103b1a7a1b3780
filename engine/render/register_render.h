#pragma once
namespace rb {
class EngineContext;
// MeshRenderer, MeshFilter, the Mesh asset, SpriteRenderer, TextMesh, ParticleSystem.
void registerRender(EngineContext& engine);
}  // namespace rb
