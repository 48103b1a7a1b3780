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

Ref<PlayerMeleeRange> PlayerMeleeRange::_instance = instanceSlot<PlayerMeleeRange>("playergizmos._instance");

void PlayerMeleeRange::awake() { _instance = this; }

void PlayerMeleeRange::start() { otherAttacks = getComponent<PlayerMelee>(); }

bool PlayerMeleeRange::insight(const Ref<Transform>& player, float maxangle, float maxradius,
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

bool PlayerMeleeRange::enemyinsight() {
    enemy = otherAttacks->enemy;
    is_inSight = insight(enemy, maxAngle, radius, Ref<Transform>(&transform()));
    if (is_inSight) {
        green();
        return true;
    }
    red();
    return false;
}

// A tween starts only on a change; one still running is left to finish.
void PlayerMeleeRange::green() {
    if (Colour == colour::green) return;
    Colour = colour::green;
    engine().tweens().color(&object(), redcol, greencol, 0.11f, [this](Color c) { radarimg->color = c; });
}

void PlayerMeleeRange::red() {
    if (Colour == colour::red) return;
    Colour = colour::red;
    engine().tweens().color(&object(), greencol, redcol, 0.11f, [this](Color c) { radarimg->color = c; });
}

void PlayerMeleeRange::registerType(Registry& r) {
    TypeBuilder<PlayerMeleeRange>(r, "playergizmos")
        .field("redcol", &PlayerMeleeRange::redcol)
        .field("greencol", &PlayerMeleeRange::greencol)
        .field("radarimg", &PlayerMeleeRange::radarimg)
        .field("radius", &PlayerMeleeRange::radius)
        .field("maxAngle", &PlayerMeleeRange::maxAngle)
        .enumField("owner", &PlayerMeleeRange::owner, {"player", "enemy"})
        .refName("enemy", &PlayerMeleeRange::enemy)
        .refName("otherAttacks", &PlayerMeleeRange::otherAttacks);
}

}  // namespace rb
