/*
 * Carries a shuriken forward one step per frame until it leaves the arena bounds or hits
 * something. A hit damages a Health component if there is one, then spawns the effect and requests
 * destruction.
 */
#include "game/world/shuriken_projectile.h"

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "game/characters/health.h"
#include "game/world/projectile_bounds.h"

namespace rb {

void ShurikenProjectile::update() {
    transform().setPosition(transform().position() + transform().forward() * speed * engine().time().deltaTime);
    if (projectile::outOfBounds(transform().position())) destroy(object());
}

void ShurikenProjectile::onCollisionEnter(const Collision& collision) {
    // A second collision may still arrive after destruction was requested; without this check it
    // would deal damage again.
    if (object().destroyRequested()) return;
    if (Health* h = collision.collider->object().getComponent<Health>()) h->takeDamage(false, 1, HitSource::Shot);
    // Without contacts the effect appears at the shuriken's own position, unrotated.
    vec3 point = transform().position();
    vec3 normal = kWorldUp;
    if (!collision.contacts.empty()) {
        point = collision.contacts[0].point;
        normal = collision.contacts[0].normal;
    }
    spawn(*hitEffect, point, fromToRotation(kWorldUp, normal));
    destroy(object());
}

void ShurikenProjectile::registerType(Registry& r) {
    TypeBuilder<ShurikenProjectile>(r, "shurikenprojectile")
        .field("speed", &ShurikenProjectile::speed)
        .field("hitvfx", &ShurikenProjectile::hitEffect);
}

}  // namespace rb
