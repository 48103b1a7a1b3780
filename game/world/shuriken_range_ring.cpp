/*
 * Colours a range ring by whether the watched opponent is inside and, for the player's ring,
 * switches the right to throw. Unlike the gun ring it hands over no target and tells the match
 * controller nothing. start() prepares the tag, colours and sprite that the trigger callbacks then
 * use.
 */
#include "game/world/shuriken_range_ring.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/player/player_controller.h"
#include "game/shared/tags.h"

namespace rb {

void ShurikenRangeRing::start() {
    // The setting names the opponent, not the owner: Cpu looks for the enemy tag and marks the
    // ring as the player's.
    opponentTag = opponent == Opponent::Player ? std::string(tags::player) : std::string(tags::enemy);
    greenColor = Color(0.f, 1.f, 0.f, 0.85f);
    redColor = Color(1.f, 0.f, 0.f, 0.85f);
    SceneObject* ring = object().parent();
    // Taken from the parent object, since the trigger sits below the ring it colours; null when
    // nothing is found.
    ringSprite = ring ? ring->getComponent<SpriteRenderer>() : nullptr;
}

void ShurikenRangeRing::turnGreen() {
    // Starts from full red even if the ring is already partly green, and ends at green with alpha
    // 0.85.
    engine().tweens().color(&object(), redColor, greenColor, 0.11f, [this](Color c) { ringSprite->color = c; });
}

void ShurikenRangeRing::turnRed() {
    engine().tweens().color(&object(), greenColor, redColor, 0.11f, [this](Color c) { ringSprite->color = c; });
}

// An enemy's shuriken ring only changes colour; the player's also grants
// and withdraws the permission to throw.
void ShurikenRangeRing::onTriggerEnter(Collider& other) {
    if (other.object().tag() != opponentTag) return;
    turnGreen();
    // The owner is looked up after the opponent test, so an enemy's ring never asks its owner for
    // a PlayerController.
    if (opponent == Opponent::Cpu) ownerObject->require<PlayerController>().canShoot = true;
}

void ShurikenRangeRing::onTriggerExit(Collider& other) {
    if (other.object().tag() != opponentTag) return;
    turnRed();
    // Any one enemy leaving withdraws the permission, as entries aren't counted.
    if (opponent == Opponent::Cpu) ownerObject->require<PlayerController>().canShoot = false;
}

void ShurikenRangeRing::onDisable() {
    // An enemy's ring granted nothing, so there is nothing to take back.
    if (opponent != Opponent::Cpu) return;
    // Owner and controller are both tested, because the ring may be disabled after its owner is
    // gone.
    if (SceneObject* owner = ownerObject.get())
        if (PlayerController* p = owner->getComponent<PlayerController>()) p->canShoot = false;
}

void ShurikenRangeRing::registerType(Registry& r) {
    // The labels must stay in the order of the enum values. "green" and "red" expose the colour
    // changes by name, without touching canShoot.
    TypeBuilder<ShurikenRangeRing>(r, "shurikentrigger")
        .enumField("Enemy", &ShurikenRangeRing::opponent, {"player", "cpu"})
        .field("thisobj", &ShurikenRangeRing::ownerObject)
        .refName("radarimg", &ShurikenRangeRing::ringSprite)
        .op("green", &ShurikenRangeRing::turnGreen)
        .op("red", &ShurikenRangeRing::turnRed);
}

}  // namespace rb
