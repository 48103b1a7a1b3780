/*
 * Answers whether this enemy stands inside the player's facing cone while an enemy-tagged collider
 * overlaps the sphere around the player, and tints a sprite to match. checkInRange runs the static
 * geometric test, keeps the result and passes control to turnGreen or turnRed, which start a
 * colour tween only when the tint changes. The direction and angle maths comes from the helpers in
 * namespace sight.
 */
#include "game/enemies/enemy_melee_range.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_melee.h"
#include "game/enemies/enemy_sight.h"
#include "game/shared/tags.h"

namespace rb {

Ref<EnemyMeleeRange> EnemyMeleeRange::instance;

void EnemyMeleeRange::awake() { instance = this; }

void EnemyMeleeRange::start() { m_melee = getComponent<EnemyMelee>(); }

bool EnemyMeleeRange::inRange(const Ref<Transform>& enemy, float maxangle, float maxradius,
                              const Ref<Transform>& player) {
    Collider* hits[sight::kBufferSize] = {};
    int count = physics::overlapSphere(enemy->position(), maxradius, hits, sight::kBufferSize);
    if (count == 0) return false;
    for (int i = 0; i < count; ++i) {
        Collider* c = hits[i];
        if (!c || !c->object().compareTag(tags::enemy) || !enemy || !player) continue;
        vec3 u = sight::horizontalDirection(enemy->position(), player->position());
        // The limit counts to either side of the facing, so a maxangle of 45 accepts a cone 90
        // degrees wide.
        if (sight::vectorAngle(u, enemy->forward()) <= maxangle) return true;
    }
    return false;
}

// Without a player transform the test is skipped and the previous result stands, false at first;
// the tint still follows it.
bool EnemyMeleeRange::checkInRange() {
    // The player is the apex: the enemy is in range when it stands inside the
    // player's facing cone and something enemy-tagged is near the player.
    if (playerTransform) m_inRange = inRange(playerTransform, maxAngle, radius, Ref<Transform>(&transform()));
    if (m_inRange) {
        turnGreen();
        return true;
    }
    turnRed();
    return false;
}

void EnemyMeleeRange::turnGreen() {
    // EnemyMelee asks on every update, so without this guard the tween would be started again each
    // frame. The tint begins as None, so the first answer starts a tween whichever way it falls.
    if (tint == RangeColor::Green) return;
    tint = RangeColor::Green;
    engine().tweens().color(&object(), redColor, greenColor, 0.11f, [this](Color c) { rangeSprite->color = c; });
}

void EnemyMeleeRange::turnRed() {
    if (tint == RangeColor::Red) return;
    tint = RangeColor::Red;
    engine().tweens().color(&object(), greenColor, redColor, 0.11f, [this](Color c) { rangeSprite->color = c; });
}

void EnemyMeleeRange::registerType(Registry& r) {
    TypeBuilder<EnemyMeleeRange>(r, "enemygizmoz")
        .needs({"player"})
        .field("redcol", &EnemyMeleeRange::redColor)
        .field("greencol", &EnemyMeleeRange::greenColor)
        .field("radarimg", &EnemyMeleeRange::rangeSprite)
        .field("radius", &EnemyMeleeRange::radius)
        .field("maxAngle", &EnemyMeleeRange::maxAngle)
        .field("player", &EnemyMeleeRange::playerTransform);
}

}  // namespace rb
