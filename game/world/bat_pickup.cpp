#include "game/world/bat_pickup.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/characters/melee_range.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/shared/tags.h"

namespace rb {

void BatPickup::pickUp(Collider& other) {
    SceneObject& who = other.object();
    if (who.compareTag(tags::player)) {
        PlayerController& p = who.require<PlayerController>();
        if (p.hasWeapon) return;
        SceneObject& range = who.require<PlayerMeleeRange>().rangeImage->object();
        range.setActive(true);
        // A quick swell that springs back: the melee range image says "bat".
        engine().tweens().scale(range, range.transform().localScale() * 2.f, 0.5f).setEase(Ease::Punch);
        p.heldWeapon = PlayerController::Weapon::Bat;
        p.hasWeapon = true;
        p.batInHand->setActive(true);
        p.startBatTimer(boxCollider.get(), meshRenderer.get());
        meshRenderer->setEnabled(false);
        boxCollider->setEnabled(false);
    } else if (who.compareTag(tags::enemy)) {
        EnemyController& e = who.require<EnemyController>();
        if (e.hasWeapon) return;
        e.heldWeapon = EnemyController::Weapon::Bat;
        e.hasWeapon = true;
        meshRenderer->setEnabled(false);
        boxCollider->setEnabled(false);
    }
}

void BatPickup::registerType(Registry& r) {
    TypeBuilder<BatPickup>(r, "Batpickup")
        .field("meshRenderer", &BatPickup::meshRenderer)
        .field("boxCollider", &BatPickup::boxCollider);
}

}  // namespace rb
