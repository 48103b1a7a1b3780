#include "game/world/target_arrow.h"

#include <glm/geometric.hpp>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/flow/match_controller.h"

namespace rb {

void TargetArrow::start() {
    gm = MatchController::_instance;
    offset = transform().position() - player->position();
    sprite = getComponent<SpriteRenderer>();
}

void TargetArrow::update() {
    SceneObject* target = gm->target_indicator.get();
    if (!target) {
        // The marked object is gone (a killed enemy): nothing to point at.
        if (sprite->enabled()) sprite->setEnabled(false);
        transform().setPosition(player->position() + offset);
        return;
    }
    // Measured from where the arrow was last frame: it is moved last.
    const vec3 marker = target->transform().position();
    const vec3 here = transform().position();
    if (glm::distance(marker, here) < distancethreshold) sprite->setEnabled(false);
    else if (!sprite->enabled()) sprite->setEnabled(true);
    transform().setRotation(lookRotation(marker - here, kWorldUp) * offsettolookat);
    // Flat on the ground, keeping only the heading.
    transform().setEulerAngles(vec3(90.f, transform().eulerAngles().y, 0.f));
    transform().setPosition(player->position() + offset);
}

void TargetArrow::registerType(Registry& r) {
    TypeBuilder<TargetArrow>(r, "INdicator")
        .field("player", &TargetArrow::player)
        .field("offsettolookat", &TargetArrow::offsettolookat)
        .field("distancethreshold", &TargetArrow::distancethreshold);
}

}  // namespace rb
