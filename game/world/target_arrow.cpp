#include "game/world/target_arrow.h"

#include <glm/geometric.hpp>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/flow/match_controller.h"

namespace rb {

void TargetArrow::start() {
    m_match = MatchController::instance;
    m_playerOffset = transform().position() - playerTransform->position();
    m_sprite = getComponent<SpriteRenderer>();
}

void TargetArrow::update() {
    // The player's object goes when he dies: the arrow has no one to follow
    // then, which is how a lost level ends, not a missing reference.
    Transform* player = playerTransform.get();
    if (!player) {
        if (m_sprite->enabled()) m_sprite->setEnabled(false);
        return;
    }
    SceneObject* target = m_match->targetIndicator.get();
    if (!target) {
        // The marked object is gone (a killed enemy): nothing to point at.
        if (m_sprite->enabled()) m_sprite->setEnabled(false);
        transform().setPosition(player->position() + m_playerOffset);
        return;
    }
    // Measured from where the arrow was last frame: it is moved last.
    const vec3 marker = target->transform().position();
    const vec3 here = transform().position();
    if (glm::distance(marker, here) < hideDistance) m_sprite->setEnabled(false);
    else if (!m_sprite->enabled()) m_sprite->setEnabled(true);
    transform().setRotation(lookRotation(marker - here, kWorldUp) * lookRotationOffset);
    // Flat on the ground, keeping only the heading.
    transform().setEulerAngles(vec3(90.f, transform().eulerAngles().y, 0.f));
    transform().setPosition(player->position() + m_playerOffset);
}

void TargetArrow::registerType(Registry& r) {
    TypeBuilder<TargetArrow>(r, "INdicator")
        .needs({"player"})
        .field("player", &TargetArrow::playerTransform)
        .field("offsettolookat", &TargetArrow::lookRotationOffset)
        .field("distancethreshold", &TargetArrow::hideDistance);
}

}  // namespace rb
