/*
 * Runs the take and return of a pot that serves as a weapon for Player and EnemyV2. pickup()
 * filters by tag and by whether the character is already armed, then passes control to the take
 * method for that kind of character. The take hides the pot, arms the character and schedules
 * enable(), which brings everything back at the pose saved by start(). Between the two calls the
 * pot is still in the scene, merely hidden and kinematic.
 */
#include "game/world/plantpot.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemies/EnemyV2.h"
#include "game/flow/Gamemanager.h"
#include "game/player/Player.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/need.h"
#include "game/shared/tags.h"
#include "game/world/furniture_take.h"

namespace rb {

void plantpot::start() {
    // Position and rotation are saved together, because enable() resets both.
    startposition = transform().position();
    rotation = transform().rotation();
}

void plantpot::onTriggerEnter(Collider& other) { furniture::touch(*this, other); }

void plantpot::pickup(Collider& other) {
    SceneObject& who = other.object();
    // Past this test the object is a player or an enemy, which is why the last part looks up
    // EnemyV2 without another tag check.
    if (!who.compareTag(tags::player) && !who.compareTag(tags::enemy)) return;
    if (who.compareTag(tags::player)) {
        Player& p = need(who.getComponent<Player>(), "Player");
        // Leaving before takeForPlayer() means an armed player neither swaps weapons nor starts
        // the return timer.
        if (p.hasweapon) return;
        takeForPlayer(p);
        return;
    }
    EnemyV2& e = need(who.getComponent<EnemyV2>(), "EnemyV2");
    if (e.hasweapon) return;
    // Sound and gun spawn come after the hasweapon test, so an armed enemy brushing the pot
    // triggers neither.
    SoundManager::_instance->recoil();
    Gamemanager::_instance->spawngun();
    takeForEnemy(e);
}

void plantpot::takeForPlayer(Player& p) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(p));
    p.hasweapon = true;
    p.Weapon = Player::weapon::plantpot;
    // The in-hand model is dereferenced directly, so the player must have plantinhand assigned.
    furniture::showInHand(*this, *p.plantinhand);
    meshRenderer->setEnabled(false);
    boxCollider->setEnabled(false);
    childMeshrenderer->setEnabled(false);
    // With both colliders off, the hidden pot can't be touched again until enable() runs.
    sphereCollider->setEnabled(false);
    rb->setKinematic(true);
    furniture::raiseWeaponPicked();
    // The return is scheduled by name, so renaming enable() means changing this string as well.
    invoke("enable", furniture::kPutBackDelay);
}

// As with the lamp, the sphere collider stays enabled on an enemy's take.
void plantpot::takeForEnemy(EnemyV2& e) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(e));
    e.hasweapon = true;
    // The weapon kind comes from EnemyV2's own enum, which is a separate type from the player's.
    e.Weapon = EnemyV2::weapon::plantpot;
    furniture::showInHand(*this, *e.plantpotinhand);
    meshRenderer->setEnabled(false);
    boxCollider->setEnabled(false);
    childMeshrenderer->setEnabled(false);
    // Without this the pot would fall once its box collider is off.
    rb->setKinematic(true);
    furniture::raiseWeaponPicked();
    invoke("enable", furniture::kPutBackDelay);
}

// Reverses every switch made by either take, but leaves the character's weapon flag and weapon
// kind alone.
void plantpot::enable() {
    if (SceneObject* marker = indicator.get()) marker->setActive(true);
    transform().setPosition(startposition);
    transform().setRotation(rotation);
    boxCollider->setEnabled(true);
    meshRenderer->setEnabled(true);
    childMeshrenderer->setEnabled(true);
    sphereCollider->setEnabled(true);
    // Physics is released last, when the pose is reset and the box collider is back to rest on.
    rb->setKinematic(false);
}

}  // namespace rb
