/*
 * Passes the same registry to each flow type's own registerType in turn; a new flow type needs its
 * call in this list to be registered here.
 */
#include "game/flow/register_flow.h"

#include "game/flow/diamond_balance.h"
#include "game/flow/event_hub.h"
#include "game/flow/level_manager.h"
#include "game/flow/level_settings.h"
#include "game/flow/look_catalogue.h"
#include "game/flow/match_controller.h"

namespace rb {

void registerFlow(Registry& r) {
    EventHub::registerType(r);
    MatchController::registerType(r);
    LevelSettings::registerType(r);
    LevelManager::registerType(r);
    DiamondBalance::registerType(r);
    LookCatalogue::registerType(r);
}

}  // namespace rb
