#include "game/presentation/camera.h"

#include <memory>

#include "engine/camera/camera.h"
#include "engine/scene/type_builder.h"

namespace rb {

camera::camera() { cam.setFieldName("camera"); }

void camera::start() {
    cam = getComponent<Camera>();
    initial_FOv = cam->fieldOfView;
}

void camera::zoomcamera() {
    Ref<Camera> c = cam;
    engine()
        .tweens()
        .value(&object(), initial_FOv, target_fov, time, [c](float v) { c->fieldOfView = v; })
        .setEase(Ease::Punch);
}

void camera::cameraShake() {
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

void camera::registerType(Registry& r) {
    TypeBuilder<camera>(r, "camera")
        .field("player", &camera::player)
        .field("target_fov", &camera::target_fov)
        .field("time", &camera::time)
        .refName("camera", &camera::cam)
        .op("zoomcamera", &camera::zoomcamera)
        .op("cameraShake", &camera::cameraShake);
}

}  // namespace rb
