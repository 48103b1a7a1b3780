#include "game/characters/register_characters.h"

#include "game/characters/melee_range.h"

namespace rb {

void registerCharacters(Registry& r) { MeleeRange::registerTypes(r); }

}  // namespace rb
