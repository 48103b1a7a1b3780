/*
 * Shows the alert mark when a collider tagged as the player enters the trigger. The handler turns
 * the marker to the main camera and starts a growing tween; the end of that tween schedules the
 * shrinking one by its registered name. A level audit checks that some enemy is there to be
 * alerted.
 */
#include "game/enemies/alert_trigger.h"

#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "game/enemies/cover_seeking_enemy.h"
#include "game/enemies/enemy_body.h"
#include "game/enemies/shoot_and_flee_enemy.h"
#include "game/shared/tags.h"

namespace rb {

void AlertTrigger::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::player)) return;
    transform().lookAt(require(Camera::main(), "Camera.main").transform().position(), kWorldUp);
    popUp();
}

void AlertTrigger::popUp() {
    // The callback runs after this function has returned, so it carries a Ref and tests it before
    // use.
    Ref<AlertTrigger> self = this;
    engine()
        .tweens()
        .scale(alertSprite->object(), vec3(kShownScale), kPopTime)
        .setEase(Ease::OutBack)
        .onComplete([self] {
            // The string must match the op registered for `shrinkAway`. Shrinking starts about 1.1
            // s after the pop-up began: 0.1 s of growth, then 1 s shown.
            if (self) self->invoke("fadeout", kShownTime);
        });
}

void AlertTrigger::shrinkAway() {
    engine().tweens().scale(alertSprite->object(), vec3(0.f), kPopTime).setEase(Ease::InBack);
}

namespace {
// The mark stands for an enemy noticing the player: in a level with none it
// pops up for nobody.
std::string auditSomeoneToAlert(const AlertTrigger& a) {
    const Scene& s = a.scene();
    // One enemy of any of the three kinds is enough.
    if (!s.findObjectsOfType<EnemyBody>(true).empty() || !s.findObjectsOfType<CoverSeekingEnemy>(true).empty() ||
        !s.findObjectsOfType<ShootAndFleeEnemy>(true).empty())
        return "";
    return "the level has no enemy for it to alert";
}
}  // namespace

void AlertTrigger::registerType(Registry& r) {
    TypeBuilder<AlertTrigger>(r, "Alerttrigger")
        .needs({"alertsprite"})
        .audit("enemyV", &auditSomeoneToAlert)
        .field("alertsprite", &AlertTrigger::alertSprite)
        .field("enemyV", &AlertTrigger::enemy)
        .field("innercollider", &AlertTrigger::innerCollider)
        .op("fadein", &AlertTrigger::popUp)
        .op("fadeout", &AlertTrigger::shrinkAway);
}

}  // namespace rb
