#include "game/register_game.h"

#include "engine/core/registry.h"

namespace rb {

void registerFlowTypes(Registry& r);

void registerGameTypes(Registry& registry) {
    registerFlowTypes(registry);
}

}  // namespace rb
