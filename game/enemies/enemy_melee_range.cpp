#include "game/enemies/enemy_melee_range.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_melee.h"
#include "game/enemies/enemy_sight.h"
#include "game/shared/tags.h"

namespace rb {

Ref<EnemyMeleeRange> EnemyMeleeRange::_instance;

void EnemyMeleeRange::awake() { _instance = this; }

void EnemyMeleeRange::start() { otherAttacks = getComponent<EnemyMelee>(); }

bool EnemyMeleeRange::insight(const Ref<Transform>& enemy, float maxangle, float maxradius,
                              const Ref<Transform>& player) {
    Collider* hits[sight::kBufferSize] = {};
    int count = physics::overlapSphere(enemy->position(), maxradius, hits, sight::kBufferSize);
    if (count == 0) return false;
    for (int i = 0; i < count; ++i) {
        Collider* c = hits[i];
        if (!c || !c->object().compareTag(tags::enemy) || !enemy || !player) continue;
        vec3 u = sight::horizontalDirection(enemy->position(), player->position());
        if (sight::vectorAngle(u, enemy->forward()) <= maxangle) return true;
    }
    return false;
}

bool EnemyMeleeRange::enemyinsight() {
    // The player is the apex: the enemy is in range when it stands inside the
    // player's facing cone and something enemy-tagged is near the player.
    if (player) is_inSight = insight(player, maxAngle, radius, Ref<Transform>(&transform()));
    if (is_inSight) {
        green();
        return true;
    }
    red();
    return false;
}

void EnemyMeleeRange::green() {
    if (Colour == colour::green) return;
    Colour = colour::green;
    engine().tweens().color(&object(), redcol, greencol, 0.11f, [this](Color c) { radarimg->color = c; });
}

void EnemyMeleeRange::red() {
    if (Colour == colour::red) return;
    Colour = colour::red;
    engine().tweens().color(&object(), greencol, redcol, 0.11f, [this](Color c) { radarimg->color = c; });
}

void EnemyMeleeRange::registerType(Registry& r) {
    TypeBuilder<EnemyMeleeRange>(r, "enemygizmoz")
        .field("redcol", &EnemyMeleeRange::redcol)
        .field("greencol", &EnemyMeleeRange::greencol)
        .field("radarimg", &EnemyMeleeRange::radarimg)
        .field("radius", &EnemyMeleeRange::radius)
        .field("maxAngle", &EnemyMeleeRange::maxAngle)
        .field("player", &EnemyMeleeRange::player);
}

}  // namespace rb
