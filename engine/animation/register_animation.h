#pragma once
namespace rb {
class Content;
class EngineContext;
// Animator, the controller asset loader (into `content`) and the animation
// system (AfterUpdate).
void registerAnimation(EngineContext& engine, Content& content);
}  // namespace rb
