/*
 * Gives the bat to a player or enemy with free hands, then hides its mesh and switches off its
 * collider so that it cannot be taken twice. The object itself stays in the scene.
 */
#include "game/world/bat_pickup.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "game/player/player_controller.h"
#include "game/shared/tags.h"
#include "game/weapons/weapon_table.h"

namespace rb {

// The bat is the weapon table's "bat": its life in the player's hand comes from there.
void BatPickup::pickUp(Collider& other) {
    SceneObject& who = other.object();
    const WeaponKind bat = weapons::named("bat");
    if (who.compareTag(tags::player)) {
        PlayerController& p = who.require<PlayerController>();
        // Returning before the first change leaves the bat lying there for someone else.
        if (p.hasWeapon) return;
        SceneObject& range = p.meleeRangeImage();
        range.setActive(true);
        // A quick swell that springs back: the melee range image says "bat".
        engine().tweens().scale(range, range.transform().localScale() * 2.f, 0.5f).setEase(Ease::Punch);
        p.setHeld(bat);
        p.hasWeapon = true;
        p.handModel(bat)->setActive(true);
        // The timer receives the same collider and renderer that the next two lines switch off.
        p.startHandTimer(bat, boxCollider.get(), meshRenderer.get());
        meshRenderer->setEnabled(false);
        boxCollider->setEnabled(false);
    } else if (who.compareTag(tags::enemy)) {
        Character& e = requireCharacter(who, Side::Enemy);
        // An enemy must also be able to hold the kind. Unlike the player, it gets no hand timer or
        // range image from this branch.
        if (e.armed() || !e.canHold(bat)) return;
        e.setHeld(bat);
        e.setArmed(true);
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
