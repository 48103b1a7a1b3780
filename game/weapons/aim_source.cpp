/*
 * Moves its object each frame onto the shooter's target, or back to the local position recorded at
 * start when there is no target or no parent.
 */
#include "game/weapons/aim_source.h"

#include "engine/scene/type_builder.h"
#include "game/weapons/shooter.h"

namespace rb {

void AimSource::start() { m_restLocal = transform().localPosition(); }

Transform* AimSource::target() const {
    const Shooter& s = *shooter;
    if (!s.isEnemy) return s.player && s.player->ringAllowsShooting() ? s.player->aimedAt() : nullptr;
    return s.enemy && s.enemy->ringAllowsShooting() && s.player ? &s.player->transform() : nullptr;
}

void AimSource::update() {
    Transform* t = target();
    Transform* holder = transform().parent();
    if (!t || !holder) {
        transform().setLocalPosition(m_restLocal);
        return;
    }
    // Level with the hand: the shot flies flat, as the game's shots do.
    vec3 at = t->position();
    // Only x and z come from the target: a holder at y 2 with a rest height of 1.5 gives 3.5.
    at.y = holder->position().y + m_restLocal.y;
    transform().setPosition(at);
}

void AimSource::registerType(Registry& r) {
    TypeBuilder<AimSource>(r, "AimSource").field("shooter", &AimSource::shooter);
}

}  // namespace rb
