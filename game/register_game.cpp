#include "game/register_game.h"

#include "engine/core/registry.h"
#include "game/world/register_world.h"

namespace rb {

void registerFlowTypes(Registry& r);
void registerPlayerTypes(Registry& r);
void registerEnemies(Registry& r);
void registerPresentationTypes(Registry& r);
void registerMeleeTypes(Registry& r);
void registerEnemyMeleeTypes(Registry& r);
void registerGuiTypes(Registry& r);
// The older enemies (alert marks, cover spots, the two early controllers),
// registered on their own until the enemies folder takes them in.
void registerLegacyEnemies(Registry& r);

void registerGameTypes(Registry& registry) {
    registerFlowTypes(registry);
    registerPlayerTypes(registry);
    registerEnemies(registry);
    registerWorld(registry);
    registerPresentationTypes(registry);
    registerMeleeTypes(registry);
    registerEnemyMeleeTypes(registry);
    registerGuiTypes(registry);
    registerLegacyEnemies(registry);
}

}  // namespace rb
