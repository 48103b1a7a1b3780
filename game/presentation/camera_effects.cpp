#include "game/presentation/camera_effects.h"

#include <algorithm>

#include "engine/camera/virtual_camera.h"
#include "engine/runtime/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/presentation/pickup_glow.h"
#include "game/shared/character.h"
#include "game/shared/instance.h"

namespace rb {

Ref<CameraEffects> CameraEffects::instance = instanceSlot<CameraEffects>("CameraShake._instance");

void CameraEffects::awake() {
    instance = this;
    CameraCues::instance = this;
}

void CameraEffects::start() {
    m_camera = getComponent<VirtualCamera>();
    m_noiseCamera = m_camera;  // our rig carries its noise channel itself
    EventHub& ev = *EventHub::instance;
    ev.gameStarted.subscribe(this, [this] { startZoom(); });
    ev.gameFinished.subscribe(this, [this] { finishCloseUp(); });
    ev.playerDied.subscribe(this, [this] { deathCloseUp(); });
}

void CameraEffects::update() {
    if (m_shakeTimeLeft <= 0.f) m_noiseCamera->noiseAmplitudeGain = 0.f;
    else m_shakeTimeLeft -= engine().time().deltaTime;
    if (m_kickLeft > 0.f || m_camera->kick != vec3(0.f)) {
        m_kickLeft = std::max(0.f, m_kickLeft - engine().time().unscaledDeltaTime);
        m_camera->kick = m_kick * (m_kickLeft / kKickTime);
    }
}

void CameraEffects::kick(vec3 push) {
    m_kick = push;
    m_kickLeft = kKickTime;
    m_camera->kick = push;
    engine().trace().feel("kick", kKickTime);
}

void CameraEffects::shake() {
    // A new shake restarts the time left; it does not add to it.
    m_noiseCamera->noiseAmplitudeGain = shakeAmplitude;
    m_shakeTimeLeft = shakeDuration;
}

void CameraEffects::slowMotion() { engine().setTimeScale(0.15f); }

void CameraEffects::fovTween(float from, float to, float duration, bool outExpo) {
    Ref<VirtualCamera> cam = m_camera;
    Tween t = engine().tweens().value(&object(), from, to, duration, [cam](float v) { cam->fieldOfView = v; });
    if (outExpo) t.setEase(Ease::OutExpo);
}

// Both tweens last zoomDuration, so the view narrows from 60 to 45 while its height drops from 30
// to 22; x and z hold the play offset from the first step.
void CameraEffects::startZoom() {
    fovTween(60.f, kPlayFieldOfView, zoomDuration, false);
    Ref<VirtualCamera> cam = m_camera;
    engine().tweens().value(&object(), 30.f, kPlayOffset.y, zoomDuration,
                            [cam](float y) { cam->followOffset = vec3(kPlayOffset.x, y, kPlayOffset.z); });
}

namespace {
// The rings, markers, bars and bullet counts that read at the play distance
// grow into thick arcs and huge digits in a close-up: the end of a level
// shows the figures alone. Only what is drawn goes; the objects and their rules
// stay as they are.
void hideMarks(SceneObject& o) {
    for (SpriteRenderer* s : o.getComponents<SpriteRenderer>()) s->setEnabled(false);
    for (TextMesh* t : o.getComponents<TextMesh>()) t->setEnabled(false);
    for (SceneObject* child : o.children()) hideMarks(*child);
}

void hideCharacterMarks(Scene& scene) {
    for (Character* c : scene.findObjectsOfType<Character>()) hideMarks(c->object());
    // The pickups' floor markers likewise (a glow that follows its pickup is stopped first).
    for (PickupGlow* g : scene.findObjectsOfType<PickupGlow>(true)) g->setEnabled(false);
    for (SpriteRenderer* s : scene.findObjectsOfType<SpriteRenderer>(true))
        if (s->onGround) s->setEnabled(false);
}
}  // namespace

void CameraEffects::closeUp(Transform* target) {
    engine().tweens().cancelAll(object());
    hideCharacterMarks(object().scene());
    engine().trace().feel("closeup", zoomDuration + 2.f);
    m_camera->lookAt = target;
    m_camera->fitScale = 1.f;  // the close-up is the design's own distance, whatever the room
    const float duration = zoomDuration + 2.f;
    fovTween(40.f, 15.f, duration, true);
    Ref<VirtualCamera> cam = m_camera;
    engine().tweens().value(&object(), 25.3f, 20.f, duration, [cam](float y) {
        cam->followOffset.y = y;
        cam->followOffset.z = -17.1f;
        cam->damping = vec3(5.f);
    });
}

void CameraEffects::finishCloseUp() { closeUp(&MatchController::instance->player->transform()); }

// The enemy may be gone already; the view then keeps no look-at target.
void CameraEffects::deathCloseUp() { closeUp(MatchController::instance->attackingEnemy.get()); }

void CameraEffects::smashZoom() {
    engine().tweens().cancelAll(object());
    fovTween(50.f, 25.f, 0.7f, true);
}

// Starts at the 25 that smashZoom ends on and returns to its opening 50; an unfinished smash is
// cancelled first so the two do not compete.
void CameraEffects::zoomBackOut() {
    engine().tweens().cancelAll(object());
    fovTween(25.f, 50.f, 0.2f, true);
}

void CameraEffects::registerType(Registry& r) {
    TypeBuilder<CameraEffects>(r, "CameraShake")
        .field("amplitude", &CameraEffects::shakeAmplitude)
        .field("timer", &CameraEffects::shakeDuration)
        .field("tweeetime", &CameraEffects::zoomDuration)
        .refName("noise", &CameraEffects::m_noiseCamera)
        .refName("vcam", &CameraEffects::m_camera)
        .op("shake", &CameraEffects::shake)
        .op("slowmow", &CameraEffects::slowMotion)
        .op("gamestartzoom", &CameraEffects::startZoom)
        .op("gamefinishzoom", &CameraEffects::finishCloseUp)
        .op("playerdie_zoom", &CameraEffects::deathCloseUp)
        .op("ZOOM", &CameraEffects::smashZoom)
        .op("Zoomout", &CameraEffects::zoomBackOut);
}

}  // namespace rb
