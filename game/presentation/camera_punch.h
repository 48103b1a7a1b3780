#pragma once
// Effects for a plain camera: a field-of-view punch and a dying rotation
// shake. Nothing in the game calls them; a scene may bind them.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Camera;

class CameraPunch : public Component {
public:
    Ref<Transform> player;  // kept for the scene; no operation reads it

private:
    float initial_FOv = 0.f;
    Ref<Camera> cam;

public:
    float target_fov = 0.f;
    float time = 0.f;

    CameraPunch();
    void start() override;

    void zoomcamera();
    void cameraShake();

    static void registerType(Registry& r);
};

}  // namespace rb
