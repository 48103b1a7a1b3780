/*
 * Gives the bat to an unarmed player or enemy that touches it, telling them apart by tag, and then
 * hides the pickup by switching off its mesh and collider. The player also gets the range image,
 * the bat in his hand and a timer; the enemy only has its weapon state set.
 */
#include "game/world/Batpickup.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/EnemyV2.h"
#include "game/player/Player.h"
#include "game/player/playergizmos.h"
#include "game/shared/need.h"
#include "game/shared/tags.h"

namespace rb {

void Batpickup::pickup(Collider& other) {
    SceneObject& who = other.object();
    if (who.compareTag(tags::player)) {
        Player& p = need(who.getComponent<Player>(), "Player");
        // Tested before anything changes, so an armed player leaves the bat lying there.
        if (p.hasweapon) return;
        SceneObject& range = need(who.getComponent<playergizmos>(), "playergizmos").radarimg->object();
        range.setActive(true);
        // A quick swell that springs back: the melee range image says "bat".
        engine().tweens().scale(range, range.transform().localScale() * 2.f, 0.5f).setEase(Ease::Punch);
        p.Weapon = Player::weapon::bat;
        p.hasweapon = true;
        p.batinhand->setActive(true);
        // The timer is handed this pickup's own collider and renderer, the two parts switched off
        // just below.
        p.battimer(boxCollider.get(), meshRenderer.get());
        meshRenderer->setEnabled(false);
        boxCollider->setEnabled(false);
    } else if (who.compareTag(tags::enemy)) {
        EnemyV2& e = need(who.getComponent<EnemyV2>(), "EnemyV2");
        if (e.hasweapon) return;
        e.Weapon = EnemyV2::weapon::bat;
        e.hasweapon = true;
        meshRenderer->setEnabled(false);
        boxCollider->setEnabled(false);
    }
}

}  // namespace rb
