/*
 * Places the aim point at the target chosen through the shooter, provided the holder's canShoot is
 * set, and puts it back at rest without one. start must save the rest position before update first
 * moves the point.
 */
#include "game/player/aim_source.h"

#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/player/shooter.h"

namespace rb {

void AimSource::start() { m_restLocal = transform().localPosition(); }

Transform* AimSource::target() const {
    const Shooter& s = *shooter;
    if (!s.isEnemy) return s.player && s.player->canShoot ? s.player->aimTarget.get() : nullptr;
    return s.enemy && s.enemy->canShoot && s.player ? &s.player->transform() : nullptr;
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
    // With the holder at height 2 and a rest height of 1.5, the point stays at 3.5.
    at.y = holder->position().y + m_restLocal.y;
    transform().setPosition(at);
}

void AimSource::registerType(Registry& r) {
    TypeBuilder<AimSource>(r, "AimSource").field("shooter", &AimSource::shooter);
}

}  // namespace rb
