#include "game/register_game.h"

#include "engine/core/registry.h"
#include "game/enemies/register_enemies.h"
#include "game/flow/register_flow.h"
#include "game/presentation/register_presentation.h"
#include "game/world/register_world.h"

namespace rb {

void registerPlayerTypes(Registry& r);
void registerMeleeTypes(Registry& r);

void registerGameTypes(Registry& registry) {
    registerFlow(registry);
    registerPlayerTypes(registry);
    registerEnemies(registry);
    registerWorld(registry);
    registerPresentation(registry);
    registerMeleeTypes(registry);
}

}  // namespace rb
