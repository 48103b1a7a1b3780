#include "game/register_game.h"

#include "engine/core/registry.h"
#include "game/player/register_player.h"

namespace rb {

void registerFlowTypes(Registry& r);
void registerEnemies(Registry& r);
void registerWorld(Registry& r);
void registerPresentationTypes(Registry& r);
void registerEnemyMeleeTypes(Registry& r);
void registerFurnitureTypes(Registry& r);
void registerGuiTypes(Registry& r);
void registerWorldExtras(Registry& r);

void registerGameTypes(Registry& registry) {
    registerFlowTypes(registry);
    registerPlayer(registry);
    registerEnemies(registry);
    registerWorld(registry);
    registerPresentationTypes(registry);
    registerEnemyMeleeTypes(registry);
    registerFurnitureTypes(registry);
    registerGuiTypes(registry);
    registerWorldExtras(registry);
}

}  // namespace rb
