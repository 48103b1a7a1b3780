#include "game/world/lamp.h"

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

void lamp::start() {
    startposition = transform().position();
    rotation = transform().rotation();
}

void lamp::onTriggerEnter(Collider& other) { furniture::touch(*this, other); }

void lamp::pickup(Collider& other) {
    SceneObject& who = other.object();
    if (who.compareTag(tags::player)) {
        Player& p = need(who.getComponent<Player>(), "Player");
        if (p.hasweapon) return;
        takeForPlayer(p);
    } else if (who.compareTag(tags::enemy)) {
        EnemyV2& e = need(who.getComponent<EnemyV2>(), "EnemyV2");
        if (e.hasweapon) return;
        SoundManager::_instance->recoil();
        Gamemanager::_instance->spawngun();
        takeForEnemy(e);
    }
}

void lamp::takeForPlayer(Player& p) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(p));
    p.hasweapon = true;
    p.Weapon = Player::weapon::lamp;
    furniture::showInHand(*this, *p.lampinHand);
    meshRenderer->setEnabled(false);
    rb->setKinematic(true);
    boxCollider->setEnabled(false);
    sphereCollider->setEnabled(false);
    furniture::raiseWeaponPicked();
    invoke("enable", furniture::kPutBackDelay);
}

// The sphere collider stays enabled, so the lamp can be taken again before
// it is back; every take schedules its own put-back.
void lamp::takeForEnemy(EnemyV2& e) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(e));
    e.hasweapon = true;
    e.Weapon = EnemyV2::weapon::lamp;
    furniture::showInHand(*this, *e.lampinhand);
    meshRenderer->setEnabled(false);
    rb->setKinematic(true);
    boxCollider->setEnabled(false);
    furniture::raiseWeaponPicked();
    invoke("enable", furniture::kPutBackDelay);
}

void lamp::enable() {
    if (SceneObject* marker = indicator.get()) marker->setActive(true);
    transform().setPosition(startposition);
    transform().setRotation(rotation);
    boxCollider->setEnabled(true);
    meshRenderer->setEnabled(true);
    sphereCollider->setEnabled(true);
    rb->setKinematic(false);
}

}  // namespace rb
