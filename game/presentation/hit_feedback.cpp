/*
 * Answers combat cues with a hit-stop, a camera kick, a spawned pop and a screen flash.
 * HitFeedback puts itself in the shared FeedbackCues slot on awake and reaches the camera through
 * CameraCues, doing without the kick when no camera is there. FloatUp works apart from it,
 * animating its own object once and then destroying it.
 */
#include "game/presentation/hit_feedback.h"

#include "engine/render/text_mesh.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/shared/camera_cues.h"

namespace rb {

void HitFeedback::awake() { FeedbackCues::instance = this; }

void HitFeedback::meleeLanded(vec3 along) {
    engine().hitStop(meleeStop);
    const vec3 flat(along.x, 0.f, along.z);
    const float len = glm::length(flat);
    // The flattened direction is scaled to kickDistance whatever its length: (3, 5, 4) measures 5
    // on the floor, so 0.3 gives (0.18, 0, 0.24). A near-zero direction gives no push instead of a
    // division by zero.
    if (CameraCues* cam = CameraCues::instance.get()) cam->kick(len > 1e-4f ? flat * (kickDistance / len) : vec3(0.f));
}

void HitFeedback::enemyKilled(vec3 at) {
    engine().hitStop(killStop);
    // Down towards the floor: a thump, whichever way the enemy fell.
    if (CameraCues* cam = CameraCues::instance.get()) cam->kick(vec3(0.f, -kickDistance, 0.f));
    if (killPop) spawn(*killPop, at + vec3(0.f, popHeight, 0.f), quat(1, 0, 0, 0));
}

void HitFeedback::playerHit() {
    CanvasGroup* flash = hurtFlash.get();
    if (!flash) return;
    SceneObject& o = flash->object();
    // A hit during a fade drops the old tween, so only the new one writes alpha and hides the
    // object.
    engine().tweens().cancelAll(o);
    o.setActive(true);
    Ref<CanvasGroup> group = flash;
    engine()
        .tweens()
        .value(&o, 1.f, 0.f, flashTime, [group](float a) { group->alpha = a; })
        .setRealTime()
        .onComplete([group] { group->object().setActive(false); });
}

void HitFeedback::registerType(Registry& r) {
    TypeBuilder<HitFeedback>(r, "HitFeedback")
        .field("meleeStop", &HitFeedback::meleeStop)
        .field("killStop", &HitFeedback::killStop)
        .field("kickDistance", &HitFeedback::kickDistance)
        .field("killPop", &HitFeedback::killPop)
        .field("popHeight", &HitFeedback::popHeight)
        .field("hurtFlash", &HitFeedback::hurtFlash)
        .field("flashTime", &HitFeedback::flashTime);
}

void FloatUp::start() {
    SceneObject& o = object();
    engine().tweens().move(o, transform().position() + vec3(0.f, rise, 0.f), duration);
    if (TextMesh* text = getComponent<TextMesh>()) {
        Ref<TextMesh> t = text;
        const Color from = text->color;
        engine().tweens().value(&o, 1.f, 0.f, duration, [t, from](float a) {
            Color c = from;
            // Scales the starting alpha, so a text that begins at 0.5 fades from 0.5 and not from
            // 1.
            c.a *= a;
            t->color = c;
        });
    }
    destroy(o, duration);
}

void FloatUp::registerType(Registry& r) {
    TypeBuilder<FloatUp>(r, "FloatUp").field("rise", &FloatUp::rise).field("duration", &FloatUp::duration);
}

}  // namespace rb
