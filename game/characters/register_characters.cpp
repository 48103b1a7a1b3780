#include "game/characters/register_characters.h"

#include "game/characters/health.h"
#include "game/characters/ragdoll.h"

namespace rb {

void registerCharacters(Registry& r) {
    Health::registerType(r);
    Ragdoll::registerType(r);
}

}  // namespace rb
