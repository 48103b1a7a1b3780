#pragma once
// Effects for a plain camera: a field-of-view punch and a dying rotation
// shake. Nothing in the game calls them; a scene may bind them.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Camera;

class CameraPunch : public Component {
public:
    Ref<Transform> playerTransform;  // a scene sets it; nothing reads it

private:
    float m_restFieldOfView = 0.f;
    Ref<Camera> m_camera;

public:
    float punchFieldOfView = 0.f;
    float punchDuration = 0.f;

    void start() override;

    void punchZoom();
    void shake();

    static void registerType(Registry& r);
};

}  // namespace rb
