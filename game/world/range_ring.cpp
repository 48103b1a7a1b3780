/*
 * Grants and withdraws permission to fire as objects with the opponent's tag cross the trigger,
 * and fades the ring sprite to match. The results live in the owner's controller, as canShoot and,
 * for the player's ring, aimTarget. The flags in m_kind decide how much a crossing does beyond the
 * colour change. start must run first, because it fills in the tag, colours and sprite that the
 * handlers use.
 */
#include "game/world/range_ring.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/player/shooter.h"
#include "game/shared/tags.h"

namespace rb {

void RangeRing::start() {
    opponentTag = opponent == Opponent::Player ? std::string(tags::player) : std::string(tags::enemy);
    // Alpha is equal in both colours, so a fade changes the hue and leaves the transparency alone.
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

void RangeRing::onTriggerEnter(Collider& other) {
    if (other.object().tag() != opponentTag) return;
    turnGreen();
    if (opponent == Opponent::Cpu) {
        PlayerController& p = ownerObject->require<PlayerController>();
        p.canShoot = true;
        // A kind that does not hand over targets stops here: the player may fire, but no target is
        // set and the enemy is not made to flee.
        if (!m_kind->handsOverTarget) return;
        // The last enemy to enter is the target; nobody counts who is inside.
        ownerObject->require<Shooter>().enemy = other.object().getComponent<EnemyController>();
        p.aimTarget = &other.transform();
        p.called = false;
        other.object().require<EnemyController>().fleeing = true;
    } else if (m_kind->armsEnemy) {
        EnemyController& e = ownerObject->require<EnemyController>();
        e.canShoot = true;
        // There is one slot for the attacker, so a later ring entry replaces the earlier enemy.
        MatchController::instance->attackingEnemy = &ownerObject->transform();
    }
}

void RangeRing::onTriggerExit(Collider& other) {
    if (other.object().tag() != opponentTag) return;
    turnRed();
    if (opponent == Opponent::Cpu) {
        PlayerController& p = ownerObject->require<PlayerController>();
        p.canShoot = false;
        if (m_kind->handsOverTarget) p.aimTarget = nullptr;
    } else if (m_kind->armsEnemy) {
        ownerObject->require<EnemyController>().canShoot = false;
    }
}

void RangeRing::onDisable() {
    // Hiding the ring withdraws the permission; its colour stays as it was.
    SceneObject* owner = ownerObject.get();
    // The owner may already be gone, and its controller too, so both are checked here, unlike in
    // the trigger handlers.
    if (!owner) return;
    if (opponent == Opponent::Cpu) {
        if (PlayerController* p = owner->getComponent<PlayerController>()) {
            p->canShoot = false;
            if (m_kind->handsOverTarget) p->aimTarget = nullptr;
        }
    } else if (m_kind->armsEnemy) {
        if (EnemyController* e = owner->getComponent<EnemyController>()) e->canShoot = false;
    }
}

namespace {

// The kind is a template argument, so each one becomes a component type of its own, with its own
// stored name but the same fields and operations.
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
