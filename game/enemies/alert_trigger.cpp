#include "game/enemies/alert_trigger.h"

#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/shared/tags.h"

namespace rb {

void AlertTrigger::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::player)) return;
    transform().lookAt(require(Camera::main(), "Camera.main").transform().position(), kWorldUp);
    popUp();
}

void AlertTrigger::popUp() {
    Ref<AlertTrigger> self = this;
    engine()
        .tweens()
        .scale(alertSprite->object(), vec3(kShownScale), kPopTime)
        .setEase(Ease::OutBack)
        .onComplete([self] {
            if (self) self->invoke("fadeout", kShownTime);
        });
}

void AlertTrigger::shrinkAway() {
    engine().tweens().scale(alertSprite->object(), vec3(0.f), kPopTime).setEase(Ease::InBack);
}

void AlertTrigger::registerType(Registry& r) {
    TypeBuilder<AlertTrigger>(r, "Alerttrigger")
        .field("alertsprite", &AlertTrigger::alertSprite)
        .field("enemyV", &AlertTrigger::enemy)
        .field("innercollider", &AlertTrigger::innerCollider)
        .op("fadein", &AlertTrigger::popUp)
        .op("fadeout", &AlertTrigger::shrinkAway);
}

}  // namespace rb
