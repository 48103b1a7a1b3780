#include "game/world/chair.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/shared/tags.h"
#include "game/world/furniture_take.h"

namespace rb {

void Chair::start() {
    startposition = transform().position();
    rotation = transform().rotation();
}

void Chair::onTriggerEnter(Collider& other) { furniture::touch(*this, other); }

void Chair::pickup(Collider& other) {
    SceneObject& who = other.object();
    if (who.compareTag(tags::player)) {
        PlayerController& p = who.require<PlayerController>();
        if (p.hasweapon) return;
        takeForPlayer(p);
    } else if (who.compareTag(tags::enemy)) {
        log("enemy called");
        EnemyController& e = who.require<EnemyController>();
        if (e.hasweapon) return;
        takeForEnemy(e);
    }
}

void Chair::hide() {
    meshRenderer->setEnabled(false);
    rb->setKinematic(true);
    boxCollider->setEnabled(false);
    sphereCollider->setEnabled(false);
}

void Chair::takeForPlayer(PlayerController& p) {
    if (SceneObject* marker = Indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(p));
    p.hasweapon = true;
    p.Weapon = PlayerController::weapon::chair;
    furniture::showInHand(*this, *p.chairInHand);
    hide();
    furniture::raiseWeaponPicked();
    invoke("enable", furniture::kPutBackDelay);
}

void Chair::takeForEnemy(EnemyController& e) {
    if (SceneObject* marker = Indicator.get()) marker->setActive(false);
    hide();
    furniture::showRangeImage(*this, furniture::rangeImageOf(e));
    e.hasweapon = true;
    e.Weapon = EnemyController::weapon::chair;
    furniture::showInHand(*this, *e.chairinhand);
    furniture::raiseWeaponPicked();
    invoke("enable", furniture::kPutBackDelay);
}

void Chair::enable() {
    if (SceneObject* marker = Indicator.get()) marker->setActive(true);
    transform().setPosition(startposition);
    transform().setRotation(rotation);
    boxCollider->setEnabled(true);
    meshRenderer->setEnabled(true);
    rb->setKinematic(false);
    sphereCollider->setEnabled(true);
}

void Chair::registerType(Registry& r) {
    TypeBuilder<Chair>(r, "Chair")
        .field("meshRenderer", &Chair::meshRenderer)
        .field("boxCollider", &Chair::boxCollider)
        .field("sphereCollider", &Chair::sphereCollider)
        .field("rb", &Chair::rb)
        .field("Indicator", &Chair::Indicator)
        .op("enable", &Chair::enable);
}

}  // namespace rb
