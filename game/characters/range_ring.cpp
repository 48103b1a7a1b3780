#include "game/characters/range_ring.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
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

// The owner is the player (`cpu`: the ring watches enemies) or an enemy
// (`player`). The player always hears of it; an enemy only from a ring that
// arms it. A required owner that is missing ends the callback with an error.
Character* RangeRing::ownerToTell(bool required) const {
    const bool playerOwner = opponent == Opponent::Cpu;
    if (!playerOwner && !m_kind->armsEnemy) return nullptr;
    const Side side = playerOwner ? Side::Player : Side::Enemy;
    if (required) return &requireCharacter(*ownerObject, side);
    SceneObject* o = ownerObject.get();
    return o ? characterOf(*o, side) : nullptr;
}

void RangeRing::onTriggerEnter(Collider& other) {
    if (other.object().tag() != opponentTag) return;
    turnGreen();
    if (Character* owner = ownerToTell(true)) owner->opponentEnteredRing(other.object(), m_kind->handsOverTarget);
}

void RangeRing::onTriggerExit(Collider& other) {
    if (other.object().tag() != opponentTag) return;
    turnRed();
    if (Character* owner = ownerToTell(true)) owner->opponentLeftRing(m_kind->handsOverTarget);
}

void RangeRing::onDisable() {
    // Hiding the ring withdraws the permission; its colour stays as it was.
    if (Character* owner = ownerToTell(false)) owner->ringHidden(m_kind->handsOverTarget);
}

namespace {

template <const RangeRingKind& K>
void registerKind(Registry& r) {
    using T = KindOf<RangeRing, K>;
    TypeBuilder<T>(r, K.storedName)
        .enumField("Enemy", memberOf<T>(&RangeRing::opponent), {"player", "cpu"})
        .field("thisobj", memberOf<T>(&RangeRing::ownerObject))
        .refName("radarimg", memberOf<T>(&RangeRing::ringSprite))
        .op("green", &RangeRing::turnGreen)
        .op("red", &RangeRing::turnRed);
}

}  // namespace

void RangeRing::registerTypes(Registry& r) {
    registerKind<range_ring::gun>(r);
    registerKind<range_ring::shuriken>(r);
}

}  // namespace rb
