#include "game/world/bat_pickup.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_melee_range.h"
#include "game/shared/tags.h"

namespace rb {

void BatPickup::pickup(Collider& other) {
    SceneObject& who = other.object();
    if (who.compareTag(tags::player)) {
        PlayerController& p = who.require<PlayerController>();
        if (p.hasweapon) return;
        SceneObject& range = who.require<PlayerMeleeRange>().radarimg->object();
        range.setActive(true);
        // A quick swell that springs back: the melee range image says "bat".
        engine().tweens().scale(range, range.transform().localScale() * 2.f, 0.5f).setEase(Ease::Punch);
        p.Weapon = PlayerController::weapon::bat;
        p.hasweapon = true;
        p.batinhand->setActive(true);
        p.battimer(boxCollider.get(), meshRenderer.get());
        meshRenderer->setEnabled(false);
        boxCollider->setEnabled(false);
    } else if (who.compareTag(tags::enemy)) {
        EnemyController& e = who.require<EnemyController>();
        if (e.hasweapon) return;
        e.Weapon = EnemyController::weapon::bat;
        e.hasweapon = true;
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
