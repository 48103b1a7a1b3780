#include "game/player/player_melee_range.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/player/player_melee.h"
#include "game/shared/instance.h"
#include "game/shared/tags.h"

namespace rb {

namespace {
constexpr int kBufferSize = 10;  // colliders examined per test, at most

// Unit direction from p to q with its height zeroed (not renormalised).
vec3 flatDirection(vec3 p, vec3 q) {
    vec3 d = q - p;
    float len = glm::length(d);
    vec3 u = len > 1e-5f ? d / len : vec3(0.f);
    u.y = 0.f;
    return u;
}
}  // namespace

Ref<PlayerMeleeRange> PlayerMeleeRange::instance = instanceSlot<PlayerMeleeRange>("playergizmos._instance");

void PlayerMeleeRange::awake() { instance = this; }

void PlayerMeleeRange::start() { m_melee = getComponent<PlayerMelee>(); }

bool PlayerMeleeRange::inRange(const Ref<Transform>& player, float maxangle, float maxradius,
                               const Ref<Transform>& enemy) {
    // `enemy` is the apex (the player's own transform), `player` the target.
    Collider* hits[kBufferSize] = {};
    int count = physics::overlapSphere(enemy->position(), maxradius, hits, kBufferSize);
    for (int i = 0; i < count; ++i) {
        Collider* c = hits[i];
        if (!c || !c->object().compareTag(tags::enemy) || !player || !enemy) continue;
        // The angle always looks at the target, whichever enemy collider let us in.
        vec3 d = flatDirection(enemy->position(), player->position());
        if (vectorAngle(d, enemy->forward()) <= maxangle) return true;
    }
    return false;
}

bool PlayerMeleeRange::targetInRange() {
    target = m_melee->closestEnemy;
    m_inSight = inRange(target, maxAngle, radius, Ref<Transform>(&transform()));
    if (m_inSight) {
        turnGreen();
        return true;
    }
    turnRed();
    return false;
}

// A tween starts only on a change; one still running is left to finish.
void PlayerMeleeRange::turnGreen() {
    if (shownColor == RangeColor::Green) return;
    shownColor = RangeColor::Green;
    engine().tweens().color(&object(), redColor, greenColor, 0.11f, [this](Color c) { rangeImage->color = c; });
}

void PlayerMeleeRange::turnRed() {
    if (shownColor == RangeColor::Red) return;
    shownColor = RangeColor::Red;
    engine().tweens().color(&object(), greenColor, redColor, 0.11f, [this](Color c) { rangeImage->color = c; });
}

void PlayerMeleeRange::registerType(Registry& r) {
    TypeBuilder<PlayerMeleeRange>(r, "playergizmos")
        .field("redcol", &PlayerMeleeRange::redColor)
        .field("greencol", &PlayerMeleeRange::greenColor)
        .field("radarimg", &PlayerMeleeRange::rangeImage)
        .field("radius", &PlayerMeleeRange::radius)
        .field("maxAngle", &PlayerMeleeRange::maxAngle)
        .enumField("owner", &PlayerMeleeRange::owner, {"player", "enemy"})
        .refName("enemy", &PlayerMeleeRange::target)
        .refName("otherAttacks", &PlayerMeleeRange::m_melee);
}

}  // namespace rb
