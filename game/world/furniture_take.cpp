/*
 * Shares the steps of a take between furniture components: touch() filters a contact by tag and
 * passes it to the piece's own pickUp(), whose take then calls the remaining helpers.
 */
#include "game/world/furniture_take.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/behaviour.h"
#include "game/enemies/enemy_body.h"
#include "game/enemies/enemy_melee_range.h"
#include "game/flow/event_hub.h"
#include "game/player/player_controller.h"
#include "game/player/player_melee_range.h"
#include "game/shared/pickup.h"
#include "game/shared/tags.h"

namespace rb::furniture {

void touch(Component& piece, Collider& other) {
    if (!other.object().compareTag(tags::player) && !other.object().compareTag(tags::enemy)) return;
    // Found through the Pickup interface, so the piece's concrete class need not be known here.
    piece.require<Pickup>("Ipickup").pickUp(other);
}

void showRangeImage(Component& piece, SceneObject& image) {
    image.setActive(true);
    // The target comes from the scale at the moment of the call: 1 gives 2.
    piece.engine().tweens().scale(image, image.transform().localScale() * 2.f, 0.5f).setEase(Ease::Punch);
}

SceneObject& rangeImageOf(PlayerController& p) { return p.require<PlayerMeleeRange>().rangeImage->object(); }

SceneObject& rangeImageOf(EnemyBody& e) { return e.require<EnemyMeleeRange>().rangeSprite->object(); }

void showInHand(Component& piece, SceneObject& inHand) {
    inHand.setActive(true);
    piece.engine().tweens().scale(inHand, inHand.transform().localScale() * 1.5f, 0.2f).setEase(Ease::Punch);
}

void raiseWeaponPicked() {
    // Without an event hub the take still goes through, unannounced.
    if (EventHub* ev = EventHub::instance.get()) ev->weaponPicked.raise();
}

}  // namespace rb::furniture
