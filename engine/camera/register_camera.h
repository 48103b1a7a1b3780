#pragma once
namespace rb {
class EngineContext;
// Camera, VirtualCamera and the camera system (AfterLateUpdate).
void registerCamera(EngineContext& engine);
}  // namespace rb
