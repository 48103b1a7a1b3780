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
    fadein();
}

void AlertTrigger::fadein() {
    Ref<AlertTrigger> self = this;
    engine()
        .tweens()
        .scale(alertsprite->object(), vec3(kShownScale), kPopTime)
        .setEase(Ease::OutBack)
        .onComplete([self] {
            if (self) self->invoke("fadeout", kShownTime);
        });
}

void AlertTrigger::fadeout() {
    engine().tweens().scale(alertsprite->object(), vec3(0.f), kPopTime).setEase(Ease::InBack);
}

void AlertTrigger::registerType(Registry& r) {
    TypeBuilder<AlertTrigger>(r, "Alerttrigger")
        .field("alertsprite", &AlertTrigger::alertsprite)
        .field("enemyV", &AlertTrigger::enemyV)
        .field("innercollider", &AlertTrigger::innercollider)
        .op("fadein", &AlertTrigger::fadein)
        .op("fadeout", &AlertTrigger::fadeout);
}

}  // namespace rb
