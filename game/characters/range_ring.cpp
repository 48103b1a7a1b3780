#include "game/characters/range_ring.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/shared/tags.h"

namespace rb {

void RangeRing::start() {
    opponentTag = opponent == Opponent::Player ? std::string(tags::player) : std::string(tags::enemy);
    greenColor = Color(0.f, 1.f, 0.f, 0.85f);
    redColor = Color(1.f, 0.f, 0.f, 0.85f);
    SceneObject* ring = object().parent();
    ringSprite = ring ? ring->getComponent<SpriteRenderer>() : nullptr;
}

// Both tweens start from the full opposite colour, whatever the ring shows.
void RangeRing::turnGreen() {
    engine().tweens().color(&object(), redColor, greenColor, 0.11f, [this](Color c) { ringSprite->color = c; });
}

void RangeRing::turnRed() {
    engine().tweens().color(&object(), greenColor, redColor, 0.11f, [this](Color c) { ringSprite->color = c; });
}

// The ring's owner is the player (`cpu`: enemies are watched) or an enemy
// (`player`); what entering and leaving mean is the owner's business.
Character& RangeRing::owner() const { return requireCharacter(*ownerObject, opponent == Opponent::Cpu ? Side::Player : Side::Enemy); }

void RangeRing::onTriggerEnter(Collider& other) {
    if (other.object().tag() != opponentTag) return;
    turnGreen();
    owner().opponentEnteredRing(other.object());
}

void RangeRing::onTriggerExit(Collider& other) {
    if (other.object().tag() != opponentTag) return;
    turnRed();
    owner().opponentLeftRing();
}

void RangeRing::onDisable() {
    // Hiding the ring withdraws the permission; its colour stays as it was.
    SceneObject* o = ownerObject.get();
    if (!o) return;
    if (Character* c = characterOf(*o, opponent == Opponent::Cpu ? Side::Player : Side::Enemy)) c->ringHidden();
}

void RangeRing::registerType(Registry& r) {
    TypeBuilder<RangeRing>(r, "rADARTRIGGER")
        .enumField("Enemy", &RangeRing::opponent, {"player", "cpu"})
        .field("thisobj", &RangeRing::ownerObject)
        .refName("radarimg", &RangeRing::ringSprite)
        .op("green", &RangeRing::turnGreen)
        .op("red", &RangeRing::turnRed);
}

}  // namespace rb
