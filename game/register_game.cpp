#include "game/register_game.h"

#include "engine/core/registry.h"
#include "game/enemies/register_enemies.h"

namespace rb {

void registerFlowTypes(Registry& r);
void registerPlayerTypes(Registry& r);
void registerWorld(Registry& r);
void registerPresentationTypes(Registry& r);
void registerMeleeTypes(Registry& r);
void registerFurnitureTypes(Registry& r);
void registerGuiTypes(Registry& r);
void registerWorldExtras(Registry& r);

void registerGameTypes(Registry& registry) {
    registerFlowTypes(registry);
    registerPlayerTypes(registry);
    registerEnemies(registry);
    registerWorld(registry);
    registerPresentationTypes(registry);
    registerMeleeTypes(registry);
    registerFurnitureTypes(registry);
    registerGuiTypes(registry);
    registerWorldExtras(registry);
}

}  // namespace rb
