#include "engine/core/registry.h"
#include "game/flow/DiamondsManager.h"
#include "game/flow/Eventmanager.h"
#include "game/flow/Gamemanager.h"
#include "game/flow/LevelManager.h"

namespace rb {

void registerFlowTypes(Registry& r) {
    Eventmanager::registerType(r);
    Gamemanager::registerType(r);
    LevelManager::registerType(r);
    DiamondsManager::registerType(r);
}

}  // namespace rb
