#pragma once
namespace rb {
class Engine;
// Registers the engine's own component and asset types and installs the
// headless services; the windowed shell replaces some of them later.
void registerEngineTypes(Engine& engine);
}  // namespace rb
