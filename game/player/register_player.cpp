#include "engine/core/registry.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/player/ragdoll.h"

namespace rb {

void registerShooting(Registry& registry);

void registerPlayerTypes(Registry& r) {
    PlayerController::registerType(r);
    Health::registerType(r);
    Ragdoll::registerType(r);
    registerShooting(r);
}

}  // namespace rb
