#pragma once
namespace rb {
class EngineContext;
// Joystick.
void registerInput(EngineContext& engine);
}  // namespace rb
