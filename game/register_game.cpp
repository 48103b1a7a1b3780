#include "game/register_game.h"

#include "engine/core/registry.h"
#include "game/flow/register_flow.h"
#include "game/presentation/register_presentation.h"

namespace rb {

void registerPlayerTypes(Registry& r);
void registerEnemies(Registry& r);
void registerWorld(Registry& r);
void registerMeleeTypes(Registry& r);
void registerEnemyMeleeTypes(Registry& r);
void registerFurnitureTypes(Registry& r);
void registerWorldExtras(Registry& r);

void registerGameTypes(Registry& registry) {
    registerFlow(registry);
    registerPlayerTypes(registry);
    registerEnemies(registry);
    registerWorld(registry);
    registerPresentation(registry);
    registerMeleeTypes(registry);
    registerEnemyMeleeTypes(registry);
    registerFurnitureTypes(registry);
    registerWorldExtras(registry);
}

}  // namespace rb
