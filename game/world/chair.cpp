/*
 * Lets an unarmed player or enemy take the chair, and returns it to its starting place after a
 * delay. pickUp() sorts the toucher by tag, and the two take methods hide the chair, show the one
 * in the hand and schedule putBack(). The object is never destroyed: hide() and putBack() switch
 * its parts off and on, so a part added to one belongs in the other too.
 */
#include "game/world/chair.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_body.h"
#include "game/player/player_controller.h"
#include "game/shared/tags.h"
#include "game/world/furniture_take.h"

namespace rb {

void Chair::start() {
    // putBack() returns to this pose, so it has to be recorded before the chair is first pushed or
    // taken.
    startPosition = transform().position();
    startRotation = transform().rotation();
}

void Chair::onTriggerEnter(Collider& other) { furniture::touch(*this, other); }

void Chair::pickUp(Collider& other) {
    SceneObject& who = other.object();
    if (who.compareTag(tags::player)) {
        PlayerController& p = who.require<PlayerController>();
        if (p.hasWeapon) return;
        takeForPlayer(p);
    } else if (who.compareTag(tags::enemy)) {
        log("enemy called");
        EnemyBody& e = who.require<EnemyBody>();
        if (e.hasWeapon) return;
        takeForEnemy(e);
    }
}

void Chair::hide() {
    meshRenderer->setEnabled(false);
    // With its colliders off a dynamic body would fall through the floor, so physics must not
    // drive it while hidden.
    rigidbody->setKinematic(true);
    boxCollider->setEnabled(false);
    sphereCollider->setEnabled(false);
}

void Chair::takeForPlayer(PlayerController& p) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(p));
    p.hasWeapon = true;
    p.heldWeapon = PlayerController::Weapon::Chair;
    furniture::showInHand(*this, *p.chairInHand);
    hide();
    furniture::raiseWeaponPicked();
    // "enable" is the name registerType() gives putBack(); the two strings must stay the same.
    invoke("enable", furniture::kPutBackDelay);
}

void Chair::takeForEnemy(EnemyBody& e) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    hide();
    furniture::showRangeImage(*this, furniture::rangeImageOf(e));
    e.hasWeapon = true;
    e.heldWeapon = EnemyBody::Weapon::Chair;
    furniture::showInHand(*this, *e.chairInHand);
    furniture::raiseWeaponPicked();
    invoke("enable", furniture::kPutBackDelay);
}

void Chair::putBack() {
    if (SceneObject* marker = indicator.get()) marker->setActive(true);
    // The pose is restored before the colliders and physics come back, so the chair does not bump
    // into things where it was taken.
    transform().setPosition(startPosition);
    transform().setRotation(startRotation);
    boxCollider->setEnabled(true);
    meshRenderer->setEnabled(true);
    rigidbody->setKinematic(false);
    sphereCollider->setEnabled(true);
}

void Chair::registerType(Registry& r) {
    TypeBuilder<Chair>(r, "Chair")
        .field("meshRenderer", &Chair::meshRenderer)
        .field("boxCollider", &Chair::boxCollider)
        .field("sphereCollider", &Chair::sphereCollider)
        .field("rb", &Chair::rigidbody)
        .field("Indicator", &Chair::indicator)
        .op("enable", &Chair::putBack);
}

}  // namespace rb
