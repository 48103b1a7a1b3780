#include "game/world/lamp.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/presentation/sound_manager.h"
#include "game/shared/tags.h"
#include "game/world/furniture_take.h"

namespace rb {

void Lamp::start() {
    startposition = transform().position();
    rotation = transform().rotation();
}

void Lamp::onTriggerEnter(Collider& other) { furniture::touch(*this, other); }

void Lamp::pickup(Collider& other) {
    SceneObject& who = other.object();
    if (who.compareTag(tags::player)) {
        PlayerController& p = who.require<PlayerController>();
        if (p.hasweapon) return;
        takeForPlayer(p);
    } else if (who.compareTag(tags::enemy)) {
        EnemyController& e = who.require<EnemyController>();
        if (e.hasweapon) return;
        SoundManager::_instance->recoil();
        MatchController::_instance->spawngun();
        takeForEnemy(e);
    }
}

void Lamp::takeForPlayer(PlayerController& p) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(p));
    p.hasweapon = true;
    p.Weapon = PlayerController::weapon::lamp;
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
void Lamp::takeForEnemy(EnemyController& e) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(e));
    e.hasweapon = true;
    e.Weapon = EnemyController::weapon::lamp;
    furniture::showInHand(*this, *e.lampinhand);
    meshRenderer->setEnabled(false);
    rb->setKinematic(true);
    boxCollider->setEnabled(false);
    furniture::raiseWeaponPicked();
    invoke("enable", furniture::kPutBackDelay);
}

void Lamp::enable() {
    if (SceneObject* marker = indicator.get()) marker->setActive(true);
    transform().setPosition(startposition);
    transform().setRotation(rotation);
    boxCollider->setEnabled(true);
    meshRenderer->setEnabled(true);
    sphereCollider->setEnabled(true);
    rb->setKinematic(false);
}

void Lamp::registerType(Registry& r) {
    TypeBuilder<Lamp>(r, "lamp")
        .field("meshRenderer", &Lamp::meshRenderer)
        .field("boxCollider", &Lamp::boxCollider)
        .field("sphereCollider", &Lamp::sphereCollider)
        .field("rb", &Lamp::rb)
        .field("indicator", &Lamp::indicator)
        .op("enable", &Lamp::enable);
}

}  // namespace rb
