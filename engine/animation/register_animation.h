#pragma once
namespace rb {
class Engine;
// Animator, the controller asset loader and the animation system (AfterUpdate).
void registerAnimation(Engine& engine);
}  // namespace rb
