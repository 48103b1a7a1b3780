/*
 * Runs a lamp through a cycle of take and return. A trigger contact goes through
 * furniture::touch() and back into pickUp(), where the tag picks the player or the enemy path.
 * Either path arms the taker, hides the placed lamp and schedules putBack(), so the component has
 * to outlive the take for the delayed call to reach it.
 */
#include "game/world/lamp.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_body.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/shared/sound_cues.h"
#include "game/shared/tags.h"
#include "game/world/furniture_take.h"

namespace rb {

void Lamp::start() {
    // The pose at this moment is what putBack() restores, however far the lamp is pushed later.
    startPosition = transform().position();
    startRotation = transform().rotation();
}

void Lamp::onTriggerEnter(Collider& other) { furniture::touch(*this, other); }

void Lamp::pickUp(Collider& other) {
    SceneObject& who = other.object();
    if (who.compareTag(tags::player)) {
        PlayerController& p = who.require<PlayerController>();
        if (p.hasWeapon) return;
        takeForPlayer(p);
    } else if (who.compareTag(tags::enemy)) {
        EnemyBody& e = who.require<EnemyBody>();
        if (e.hasWeapon) return;
        // Comes after the armed check, so an enemy already holding a weapon causes neither the
        // sound nor another gun.
        SoundCues::instance->play(SoundCue::Recoil);
        MatchController::instance->spawnGun();
        takeForEnemy(e);
    }
}

void Lamp::takeForPlayer(PlayerController& p) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(p));
    p.hasWeapon = true;
    p.heldWeapon = PlayerController::Weapon::Lamp;
    furniture::showInHand(*this, *p.lampInHand);
    meshRenderer->setEnabled(false);
    // Kinematic before the colliders go, so gravity cannot pull the hidden body away once nothing
    // holds it up.
    rigidbody->setKinematic(true);
    boxCollider->setEnabled(false);
    sphereCollider->setEnabled(false);
    furniture::raiseWeaponPicked();
    // The string must match the op in registerType(), which binds it to putBack().
    invoke("enable", furniture::kPutBackDelay);
}

// The sphere collider stays enabled, so the lamp can be taken again before
// it is back; every take schedules its own put-back.
void Lamp::takeForEnemy(EnemyBody& e) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(e));
    e.hasWeapon = true;
    e.heldWeapon = EnemyBody::Weapon::Lamp;
    furniture::showInHand(*this, *e.lampInHand);
    meshRenderer->setEnabled(false);
    rigidbody->setKinematic(true);
    boxCollider->setEnabled(false);
    furniture::raiseWeaponPicked();
    // Enemy takes at 0 s and 3 s lead to put-backs at 8 s and 11 s.
    invoke("enable", furniture::kPutBackDelay);
}

void Lamp::putBack() {
    if (SceneObject* marker = indicator.get()) marker->setActive(true);
    // The pose is restored while the body is still kinematic and the colliders are off, so the
    // lamp rejoins the simulation only at its starting place.
    transform().setPosition(startPosition);
    transform().setRotation(startRotation);
    boxCollider->setEnabled(true);
    meshRenderer->setEnabled(true);
    sphereCollider->setEnabled(true);
    rigidbody->setKinematic(false);
}

void Lamp::registerType(Registry& r) {
    TypeBuilder<Lamp>(r, "lamp")
        .field("meshRenderer", &Lamp::meshRenderer)
        .field("boxCollider", &Lamp::boxCollider)
        .field("sphereCollider", &Lamp::sphereCollider)
        .field("rb", &Lamp::rigidbody)
        .field("indicator", &Lamp::indicator)
        .op("enable", &Lamp::putBack);
}

}  // namespace rb
