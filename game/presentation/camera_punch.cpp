#include "game/presentation/camera_punch.h"

#include <memory>

#include "engine/camera/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"

namespace rb {

void CameraPunch::start() {
    m_camera = getComponent<Camera>();
    m_restFieldOfView = m_camera->fieldOfView;
}

void CameraPunch::punchZoom() {
    Ref<Camera> c = m_camera;
    engine()
        .tweens()
        .value(&object(), m_restFieldOfView, punchFieldOfView, punchDuration, [c](float v) { c->fieldOfView = v; })
        .setEase(Ease::Punch);
}

void CameraPunch::shake() {
    engine().tweens().cancelAll(object());
    // An endless 0.6 degree shake about the local x axis whose amount a second
    // tween takes down to 0 in 0.24 s; the turn is applied as a difference so
    // the camera comes back to its rest rotation at the end of every swing.
    auto amount = std::make_shared<float>(0.6f);
    auto turned = std::make_shared<float>(0.f);
    SceneObject* self = &object();
    engine()
        .tweens()
        .value(self, 0.f, 1.f, 0.2f,
               [self, amount, turned](float e) {
                   float target = *amount * e;
                   self->transform().rotateLocal(vec3(1.f, 0.f, 0.f), target - *turned);
                   *turned = target;
               })
        .setEase(Ease::Shake)
        .setRepeat(-1);
    engine().tweens().value(self, 0.6f, 0.f, 0.24f, [amount](float v) { *amount = v; }).setEase(Ease::OutQuad);
}

void CameraPunch::registerType(Registry& r) {
    TypeBuilder<CameraPunch>(r, "camera")
        .field("player", &CameraPunch::playerTransform)
        .field("target_fov", &CameraPunch::punchFieldOfView)
        .field("time", &CameraPunch::punchDuration)
        .refName("camera", &CameraPunch::m_camera)
        .op("zoomcamera", &CameraPunch::punchZoom)
        .op("cameraShake", &CameraPunch::shake);
}

}  // namespace rb
