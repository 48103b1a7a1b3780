#include "game/presentation/camera_effects.h"

#include "engine/camera/virtual_camera.h"
#include "engine/scene/type_builder.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/shared/instance.h"

namespace rb {

Ref<CameraEffects> CameraEffects::_instance = instanceSlot<CameraEffects>("CameraShake._instance");

void CameraEffects::awake() { _instance = this; }

void CameraEffects::start() {
    vcam = getComponent<VirtualCamera>();
    noise = vcam;  // our rig carries its noise channel itself
    EventHub& ev = *EventHub::_instance;
    ev.Gamestart.subscribe(this, [this] { gamestartzoom(); });
    ev.Gamefinish.subscribe(this, [this] { gamefinishzoom(); });
    ev.playerDies.subscribe(this, [this] { playerdie_zoom(); });
}

void CameraEffects::update() {
    if (shaketimer <= 0.f) noise->noiseAmplitudeGain = 0.f;
    else shaketimer -= engine().time().deltaTime;
}

void CameraEffects::shake() {
    // A new shake restarts the time left; it does not add to it.
    noise->noiseAmplitudeGain = amplitude;
    shaketimer = timer;
}

void CameraEffects::slowmow() { engine().setTimeScale(0.15f); }

void CameraEffects::fovTween(float from, float to, float duration, bool outExpo) {
    Ref<VirtualCamera> cam = vcam;
    Tween t = engine().tweens().value(&object(), from, to, duration, [cam](float v) { cam->fieldOfView = v; });
    if (outExpo) t.setEase(Ease::OutExpo);
}

void CameraEffects::gamestartzoom() {
    fovTween(60.f, 45.f, tweeetime, false);
    Ref<VirtualCamera> cam = vcam;
    engine().tweens().value(&object(), 30.f, 22.f, tweeetime,
                            [cam](float y) { cam->followOffset = vec3(11.f, y, 0.1f); });
}

void CameraEffects::closeUp(Transform* target) {
    engine().tweens().cancelAll(object());
    vcam->lookAt = target;
    const float duration = tweeetime + 2.f;
    fovTween(40.f, 15.f, duration, true);
    Ref<VirtualCamera> cam = vcam;
    engine().tweens().value(&object(), 25.3f, 20.f, duration, [cam](float y) {
        cam->followOffset.y = y;
        cam->followOffset.z = -17.1f;
        cam->damping = vec3(5.f);
    });
}

void CameraEffects::gamefinishzoom() { closeUp(&MatchController::_instance->player->transform()); }

// The enemy may be gone already; the view then keeps no look-at target.
void CameraEffects::playerdie_zoom() { closeUp(MatchController::_instance->Current_EnemyAttacking.get()); }

void CameraEffects::ZOOM() {
    engine().tweens().cancelAll(object());
    fovTween(50.f, 25.f, 0.7f, true);
}

void CameraEffects::Zoomout() {
    engine().tweens().cancelAll(object());
    fovTween(25.f, 50.f, 0.2f, true);
}

void CameraEffects::registerType(Registry& r) {
    TypeBuilder<CameraEffects>(r, "CameraShake")
        .field("amplitude", &CameraEffects::amplitude)
        .field("timer", &CameraEffects::timer)
        .field("tweeetime", &CameraEffects::tweeetime)
        .refName("noise", &CameraEffects::noise)
        .refName("vcam", &CameraEffects::vcam)
        .op("shake", &CameraEffects::shake)
        .op("slowmow", &CameraEffects::slowmow)
        .op("gamestartzoom", &CameraEffects::gamestartzoom)
        .op("gamefinishzoom", &CameraEffects::gamefinishzoom)
        .op("playerdie_zoom", &CameraEffects::playerdie_zoom)
        .op("ZOOM", &CameraEffects::ZOOM)
        .op("Zoomout", &CameraEffects::Zoomout);
}

}  // namespace rb
