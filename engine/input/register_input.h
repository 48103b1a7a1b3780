#pragma once
namespace rb {
class Engine;
// Joystick.
void registerInput(Engine& engine);
}  // namespace rb
