#include "game/world/plant_pot.h"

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

void PlantPot::start() {
    startposition = transform().position();
    rotation = transform().rotation();
}

void PlantPot::onTriggerEnter(Collider& other) { furniture::touch(*this, other); }

void PlantPot::pickup(Collider& other) {
    SceneObject& who = other.object();
    if (!who.compareTag(tags::player) && !who.compareTag(tags::enemy)) return;
    if (who.compareTag(tags::player)) {
        PlayerController& p = who.require<PlayerController>();
        if (p.hasweapon) return;
        takeForPlayer(p);
        return;
    }
    EnemyController& e = who.require<EnemyController>();
    if (e.hasweapon) return;
    SoundManager::_instance->recoil();
    MatchController::_instance->spawngun();
    takeForEnemy(e);
}

void PlantPot::takeForPlayer(PlayerController& p) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(p));
    p.hasweapon = true;
    p.Weapon = PlayerController::weapon::plantpot;
    furniture::showInHand(*this, *p.plantinhand);
    meshRenderer->setEnabled(false);
    boxCollider->setEnabled(false);
    childMeshrenderer->setEnabled(false);
    sphereCollider->setEnabled(false);
    rb->setKinematic(true);
    furniture::raiseWeaponPicked();
    invoke("enable", furniture::kPutBackDelay);
}

// As with the lamp, the sphere collider stays enabled on an enemy's take.
void PlantPot::takeForEnemy(EnemyController& e) {
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    furniture::showRangeImage(*this, furniture::rangeImageOf(e));
    e.hasweapon = true;
    e.Weapon = EnemyController::weapon::plantpot;
    furniture::showInHand(*this, *e.plantpotinhand);
    meshRenderer->setEnabled(false);
    boxCollider->setEnabled(false);
    childMeshrenderer->setEnabled(false);
    rb->setKinematic(true);
    furniture::raiseWeaponPicked();
    invoke("enable", furniture::kPutBackDelay);
}

void PlantPot::enable() {
    if (SceneObject* marker = indicator.get()) marker->setActive(true);
    transform().setPosition(startposition);
    transform().setRotation(rotation);
    boxCollider->setEnabled(true);
    meshRenderer->setEnabled(true);
    childMeshrenderer->setEnabled(true);
    sphereCollider->setEnabled(true);
    rb->setKinematic(false);
}

void PlantPot::registerType(Registry& r) {
    TypeBuilder<PlantPot>(r, "plantpot")
        .field("meshRenderer", &PlantPot::meshRenderer)
        .field("boxCollider", &PlantPot::boxCollider)
        .field("sphereCollider", &PlantPot::sphereCollider)
        .field("rb", &PlantPot::rb)
        .field("indicator", &PlantPot::indicator)
        .field("childMeshrenderer", &PlantPot::childMeshrenderer)
        .op("enable", &PlantPot::enable);
}

}  // namespace rb
