#pragma once
namespace rb {
class Engine;
// MeshRenderer, MeshFilter, the Mesh asset, SpriteRenderer, TextMesh, ParticleSystem.
void registerRender(Engine& engine);
}  // namespace rb
