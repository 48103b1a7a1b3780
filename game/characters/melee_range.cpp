/*
 * Tests whether a melee opponent stands inside a cone and fades a floor image between red and
 * green to match. check() takes from the kind's record which character is the apex, inCone() runs
 * the physics query, the angle test and the wall test, and the answer kept in m_inRange selects
 * turnGreen() or turnRed(). Those two compare with shownColor, so repeated calls with the same
 * answer do not restart a fade. Both kinds share this code and are registered as separate stored
 * types.
 */
#include "game/characters/melee_range.h"

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "game/characters/sight_geometry.h"
#include "game/shared/line_of_level.h"
#include "game/shared/tags.h"

namespace rb {

namespace melee_range {

const MeleeRangeKind player{
    .storedName = "playergizmos",
    .ownerAtApex = true,
    .otherName = "enemy",
    .otherFromScene = false,
    .keepsAnswerWithoutOther = false,
    .hasOwnerField = true,
    .angle = &rb::vectorAngle,
};

const MeleeRangeKind enemy{
    .storedName = "enemygizmoz",
    .ownerAtApex = false,
    .otherName = "player",
    .otherFromScene = true,
    .keepsAnswerWithoutOther = true,
    .hasOwnerField = false,
    .angle = &sight::vectorAngle,
};

}  // namespace melee_range

// The overlap query only opens the way: one enemy-tagged collider within the radius is enough to
// reach the angle test. With maxAngle 45, a target 30 degrees off the apex's forward passes and
// one 60 degrees off fails.
bool MeleeRange::inCone(const MeleeRangeKind& kind, const Ref<Transform>& apex, const Ref<Transform>& target,
                        float maxAngle, float radius) {
    Collider* hits[sight::kBufferSize] = {};
    int count = physics::overlapSphere(apex->position(), radius, hits, sight::kBufferSize);
    for (int i = 0; i < count; ++i) {
        Collider* c = hits[i];
        if (!c || !c->object().compareTag(tags::enemy) || !apex || !target) continue;
        // The angle always looks at the target, whichever enemy collider let us in.
        vec3 d = sight::horizontalDirection(apex->position(), target->position());
        // Nor is anyone in reach behind a wall or a closed door (a mend: the
        // cone alone let a swing land through a partition).
        if (kind.angle(d, apex->forward()) <= maxAngle) return !levelBetween(*apex, *target);
    }
    return false;
}

bool MeleeRange::check() {
    // With no other, the enemy kind skips the test and m_inRange stands, while the player kind
    // still calls inCone(), gets false for the missing target and turns red.
    if (other || !m_kind->keepsAnswerWithoutOther) {
        Ref<Transform> self = &transform();
        m_inRange = m_kind->ownerAtApex ? inCone(*m_kind, self, other, maxAngle, radius)
                                        : inCone(*m_kind, other, self, maxAngle, radius);
    }
    if (m_inRange) {
        turnGreen();
        return true;
    }
    turnRed();
    return false;
}

// A tween starts only on a change; one still running is left to finish.
void MeleeRange::turnGreen() {
    // shownColor starts at None, so the first answer fades too, whichever it is.
    if (shownColor == RangeColor::Green) return;
    shownColor = RangeColor::Green;
    engine().tweens().color(&object(), redColor, greenColor, 0.11f, [this](Color c) { rangeImage->color = c; });
}

void MeleeRange::turnRed() {
    if (shownColor == RangeColor::Red) return;
    shownColor = RangeColor::Red;
    engine().tweens().color(&object(), greenColor, redColor, 0.11f, [this](Color c) { rangeImage->color = c; });
}

namespace {

template <const MeleeRangeKind& K>
void registerKind(Registry& r) {
    using T = KindOf<MeleeRange, K>;
    TypeBuilder<T> type(r, K.storedName);
    // The player's target is handed over at run time, so only the enemy kind lists its other as
    // needed.
    if (K.otherFromScene) type.needs({K.otherName});
    type.field("redcol", memberOf<T>(&MeleeRange::redColor))
        .field("greencol", memberOf<T>(&MeleeRange::greenColor))
        .field("radarimg", memberOf<T>(&MeleeRange::rangeImage))
        .field("radius", memberOf<T>(&MeleeRange::radius))
        .field("maxAngle", memberOf<T>(&MeleeRange::maxAngle));
    if (K.hasOwnerField) type.enumField("owner", memberOf<T>(&MeleeRange::owner), {"player", "enemy"});
    if (K.otherFromScene) type.field(K.otherName, memberOf<T>(&MeleeRange::other));
    else type.refName(K.otherName, memberOf<T>(&MeleeRange::other));
}

}  // namespace

void MeleeRange::registerTypes(Registry& r) {
    registerKind<melee_range::player>(r);
    registerKind<melee_range::enemy>(r);
}

}  // namespace rb
