/*
 * Handles a pot whose plant is a second renderer, so both must be hidden and shown together.
 * Contacts arrive through furniture::touch(), pickUp() sorts them by tag and turns away armed
 * characters, and the matching take arms the character, hides the pot and starts the timer. When
 * that runs out, putBack() undoes the hiding at the pose saved by start().
 */
#include "game/world/plant_pot.h"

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

void PlantPot::start() {
    startPosition = transform().position();
    startRotation = transform().rotation();
}

void PlantPot::onTriggerEnter(Collider& other) { furniture::touch(*this, other); }

void PlantPot::pickUp(Collider& other) {
    SceneObject& who = other.object();
    // Other tags leave here, so whatever gets past the player branch below is an enemy.
    if (!who.compareTag(tags::player) && !who.compareTag(tags::enemy)) return;
    if (who.compareTag(tags::player)) {
        PlayerController& p = who.require<PlayerController>();
        if (p.hasWeapon) return;
        takeForPlayer(p);
        return;
    }
    EnemyBody& e = who.require<EnemyBody>();
    if (e.hasWeapon) return;
    SoundCues::instance->play(SoundCue::Recoil);
    MatchController::instance->spawnGun();
    takeForEnemy(e);
}

void PlantPot::takeForPlayer(PlayerController& p) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(p));
    // Set together with heldWeapon: the flag makes pickUp() refuse this player from now on, and
    // the kind says what is held.
    p.hasWeapon = true;
    p.heldWeapon = PlayerController::Weapon::PlantPot;
    furniture::showInHand(*this, *p.plantInHand);
    meshRenderer->setEnabled(false);
    boxCollider->setEnabled(false);
    plantRenderer->setEnabled(false);
    sphereCollider->setEnabled(false);
    // The body comes last here, after both colliders, whereas the lamp makes it kinematic first.
    // Collider changes reach the physics world in the order they are made, so keep each sequence
    // as it is.
    rigidbody->setKinematic(true);
    furniture::raiseWeaponPicked();
    // A take at 2 s brings the pot back at 10 s, even if the taker still holds the copy, because
    // putBack() does not look at the taker.
    invoke("enable", furniture::kPutBackDelay);
}

// As with the lamp, the sphere collider stays enabled on an enemy's take.
void PlantPot::takeForEnemy(EnemyBody& e) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(e));
    e.hasWeapon = true;
    e.heldWeapon = EnemyBody::Weapon::PlantPot;
    furniture::showInHand(*this, *e.plantPotInHand);
    meshRenderer->setEnabled(false);
    boxCollider->setEnabled(false);
    plantRenderer->setEnabled(false);
    rigidbody->setKinematic(true);
    furniture::raiseWeaponPicked();
    invoke("enable", furniture::kPutBackDelay);
}

void PlantPot::putBack() {
    // Only the marker may be absent; the renderers, colliders and body are used unchecked and must
    // be set.
    if (SceneObject* marker = indicator.get()) marker->setActive(true);
    transform().setPosition(startPosition);
    transform().setRotation(startRotation);
    boxCollider->setEnabled(true);
    meshRenderer->setEnabled(true);
    plantRenderer->setEnabled(true);
    sphereCollider->setEnabled(true);
    rigidbody->setKinematic(false);
}

// The strings are stored names and need not match the members, as with "childMeshrenderer" for
// plantRenderer. The "enable" op is the name both takes pass to invoke(), so change them together.
void PlantPot::registerType(Registry& r) {
    TypeBuilder<PlantPot>(r, "plantpot")
        .field("meshRenderer", &PlantPot::meshRenderer)
        .field("boxCollider", &PlantPot::boxCollider)
        .field("sphereCollider", &PlantPot::sphereCollider)
        .field("rb", &PlantPot::rigidbody)
        .field("indicator", &PlantPot::indicator)
        .field("childMeshrenderer", &PlantPot::plantRenderer)
        .op("enable", &PlantPot::putBack);
}

}  // namespace rb
