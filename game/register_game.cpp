#include "game/register_game.h"

#include "engine/core/registry.h"

namespace rb {

void registerFlowTypes(Registry& r);
void registerEnemies(Registry& r);
void registerWorld(Registry& r);
void registerShooting(Registry& r);

void registerGameTypes(Registry& registry) {
    registerFlowTypes(registry);
    registerEnemies(registry);
    registerWorld(registry);
    registerShooting(registry);
}

}  // namespace rb
