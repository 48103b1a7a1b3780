/*
 * Passes one registry in turn to the health, ragdoll, range ring and melee range types, which
 * register themselves.
 */
#include "game/characters/register_characters.h"

#include "game/characters/health.h"
#include "game/characters/melee_range.h"
#include "game/characters/ragdoll.h"
#include "game/characters/range_ring.h"

namespace rb {

void registerCharacters(Registry& r) {
    Health::registerType(r);
    Ragdoll::registerType(r);
    RangeRing::registerTypes(r);
    MeleeRange::registerTypes(r);
}

}  // namespace rb
