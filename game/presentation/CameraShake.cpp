/*
 * Drives the level's virtual camera: a timed noise shake, slow motion and tweened zooms. start()
 * finds the camera and ties the start, finish and player-death events to their zooms; the effects
 * can also be run as ops. The zooms are tweens on this component's object that write the same
 * camera values, so closeUp(), ZOOM() and Zoomout() cancel the running ones first.
 */
#include "game/presentation/CameraShake.h"

#include "engine/camera/virtual_camera.h"
#include "engine/scene/type_builder.h"
#include "game/flow/Eventmanager.h"
#include "game/flow/Gamemanager.h"
#include "game/shared/instance.h"

namespace rb {

Ref<CameraShake> CameraShake::_instance = instanceSlot<CameraShake>("CameraShake._instance");

void CameraShake::awake() { _instance = this; }

void CameraShake::start() {
    vcam = getComponent<VirtualCamera>();
    noise = vcam;  // our rig carries its noise channel itself
    // Eventmanager::_instance has to be set before this runs.
    Eventmanager& ev = *Eventmanager::_instance;
    ev.Gamestart.subscribe(this, [this] { gamestartzoom(); });
    ev.Gamefinish.subscribe(this, [this] { gamefinishzoom(); });
    ev.playerDies.subscribe(this, [this] { playerdie_zoom(); });
}

void CameraShake::update() {
    // With no shake running the gain is set to 0 every frame, which overrides a gain set
    // elsewhere. The shake ends one frame after the timer runs out.
    if (shaketimer <= 0.f) noise->noiseAmplitudeGain = 0.f;
    else shaketimer -= engine().time().deltaTime;
}

void CameraShake::shake() {
    // A new shake restarts the time left; it does not add to it.
    noise->noiseAmplitudeGain = amplitude;
    shaketimer = timer;
}

// The scale stays at 0.15 until other code sets it again.
void CameraShake::slowmow() { engine().setTimeScale(0.15f); }

void CameraShake::fovTween(float from, float to, float duration, bool outExpo) {
    // The callback captures its own reference to the camera instead of this component.
    Ref<VirtualCamera> cam = vcam;
    Tween t = engine().tweens().value(&object(), from, to, duration, [cam](float v) { cam->fieldOfView = v; });
    if (outExpo) t.setEase(Ease::OutExpo);
}

void CameraShake::gamestartzoom() {
    fovTween(60.f, 45.f, tweeetime, false);
    Ref<VirtualCamera> cam = vcam;
    // Runs alongside the field of view tween for the same time; only the height moves, from 30 to
    // 22.
    engine().tweens().value(&object(), 30.f, 22.f, tweeetime,
                            [cam](float y) { cam->followOffset = vec3(11.f, y, 0.1f); });
}

void CameraShake::closeUp(Transform* target) {
    // A start zoom still under way would otherwise go on writing the field of view and the offset
    // against the new tweens.
    engine().tweens().cancelAll(object());
    vcam->lookAt = target;
    // A tweeetime of 1 gives a close-up of 3 seconds.
    const float duration = tweeetime + 2.f;
    fovTween(40.f, 15.f, duration, true);
    Ref<VirtualCamera> cam = vcam;
    // The x offset is left as the previous view had it.
    engine().tweens().value(&object(), 25.3f, 20.f, duration, [cam](float y) {
        cam->followOffset.y = y;
        cam->followOffset.z = -17.1f;
        cam->damping = vec3(5.f);
    });
}

void CameraShake::gamefinishzoom() { closeUp(&Gamemanager::_instance->player->transform()); }

// The enemy may be gone already; the view then keeps no look-at target.
void CameraShake::playerdie_zoom() { closeUp(Gamemanager::_instance->Current_EnemyAttacking.get()); }

void CameraShake::ZOOM() {
    // This also stops a follow offset tween, which leaves the offset where it was.
    engine().tweens().cancelAll(object());
    fovTween(50.f, 25.f, 0.7f, true);
}

// Reverses ZOOM() in 0.2 s instead of 0.7 s; both start from fixed values, whatever the current
// field of view is.
void CameraShake::Zoomout() {
    engine().tweens().cancelAll(object());
    fovTween(25.f, 50.f, 0.2f, true);
}

void CameraShake::registerType(Registry& r) {
    TypeBuilder<CameraShake>(r, "CameraShake")
        .field("amplitude", &CameraShake::amplitude)
        .field("timer", &CameraShake::timer)
        .field("tweeetime", &CameraShake::tweeetime)
        .refName("noise", &CameraShake::noise)
        .refName("vcam", &CameraShake::vcam)
        .op("shake", &CameraShake::shake)
        .op("slowmow", &CameraShake::slowmow)
        .op("gamestartzoom", &CameraShake::gamestartzoom)
        .op("gamefinishzoom", &CameraShake::gamefinishzoom)
        .op("playerdie_zoom", &CameraShake::playerdie_zoom)
        .op("ZOOM", &CameraShake::ZOOM)
        .op("Zoomout", &CameraShake::Zoomout);
}

}  // namespace rb
