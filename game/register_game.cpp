#include "game/register_game.h"

#include "engine/core/registry.h"

namespace rb {

void registerGameTypes(Registry& registry) {
    (void)registry;
}

}  // namespace rb
