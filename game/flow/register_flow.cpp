#include "engine/core/registry.h"
#include "game/flow/diamond_balance.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/flow/level_manager.h"

namespace rb {

void registerFlowTypes(Registry& r) {
    EventHub::registerType(r);
    MatchController::registerType(r);
    LevelManager::registerType(r);
    DiamondBalance::registerType(r);
}

}  // namespace rb
