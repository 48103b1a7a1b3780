/*
 * Pops up an alert sprite when the player enters the trigger, holds it, then shrinks it away. The
 * tween's completion schedules fadeout by name.
 */
#include "game/enemies/Alerttrigger.h"

#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/shared/need.h"
#include "game/shared/tags.h"

namespace rb {

void Alerttrigger::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::player)) return;
    transform().lookAt(need(Camera::main(), "Camera.main").transform().position(), kWorldUp);
    fadein();
}

void Alerttrigger::fadein() {
    // The tween may finish after this component is gone, so its callback holds a checked Ref.
    Ref<Alerttrigger> self = this;
    engine()
        .tweens()
        .scale(alertsprite->object(), vec3(kShownScale), kPopTime)
        .setEase(Ease::OutBack)
        .onComplete([self] {
            if (self) self->invoke("fadeout", kShownTime);
        });
}

void Alerttrigger::fadeout() {
    engine().tweens().scale(alertsprite->object(), vec3(0.f), kPopTime).setEase(Ease::InBack);
}

}  // namespace rb
