/*
 * Calls each folder's registration once on the same registry, weapons first and the inert types
 * last. A new component goes into its folder's own function; only a new folder needs a line here.
 */
#include "game/register_game.h"

#include "engine/core/registry.h"
#include "game/characters/register_characters.h"
#include "game/enemies/register_enemies.h"
#include "game/flow/register_flow.h"
#include "game/player/register_player.h"
#include "game/presentation/register_presentation.h"
#include "game/shared/inert_types.h"
#include "game/weapons/register_weapons.h"
#include "game/world/register_world.h"

namespace rb {

void registerGameTypes(Registry& registry) {
    registerWeapons(registry);
    registerFlow(registry);
    registerCharacters(registry);
    registerPlayer(registry);
    registerEnemies(registry);
    registerWorld(registry);
    registerPresentation(registry);
    registerInertTypes(registry);
}

}  // namespace rb
