/*
 * Moves a bullet by writing its position each frame and ends it when it leaves the arena bounds,
 * uses up its range or collides. The range check and the collision handler both read the destroy
 * request, so neither acts on a bullet that is already going.
 */
#include "game/world/projectile.h"

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "game/characters/health.h"
#include "game/world/projectile_bounds.h"

namespace rb {

void Projectile::update() {
    transform().setPosition(transform().position() + transform().forward() * speed * engine().time().deltaTime);
    if (projectile::outOfBounds(transform().position())) destroy(object());
    // m_flown grows by the same step as the position: at speed 20 and 0.1 s frames it reads 2, 4,
    // 6, so a range of 5 ends the flight on the third frame.
    if (range > 0.f && (m_flown += speed * engine().time().deltaTime) >= range && !object().destroyRequested())
        destroy(object());
}

void Projectile::onCollisionEnter(const Collision& collision) {
    if (object().destroyRequested()) return;  // one impact per bullet
    if (Health* h = collision.collider->object().getComponent<Health>()) h->takeDamage(false, 1, HitSource::Shot);
    vec3 point = transform().position();
    vec3 normal = kWorldUp;
    if (!collision.contacts.empty()) {
        point = collision.contacts[0].point;
        normal = collision.contacts[0].normal;
    }
    // An empty effect list leaves no effect; the bullet still goes.
    if (!hitEffects.empty()) {
        int pick = engine().random().range(0, int(hitEffects.size()));
        // Turns the effect so that its up axis follows the contact normal.
        spawn(*hitEffects[pick], point, fromToRotation(kWorldUp, normal));
    }
    destroy(object());
}

void Projectile::registerType(Registry& r) {
    TypeBuilder<Projectile>(r, "Bullet")
        .field("speed", &Projectile::speed)
        .field("hitvfx", &Projectile::hitEffects)
        .field("range", &Projectile::range);
}

}  // namespace rb
