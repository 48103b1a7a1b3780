#pragma once
namespace rb {
class Engine;
// Camera, VirtualCamera and the camera system (AfterLateUpdate).
void registerCamera(Engine& engine);
}  // namespace rb
