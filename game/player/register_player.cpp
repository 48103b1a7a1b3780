#include "engine/core/registry.h"
#include "game/player/Health.h"
#include "game/player/Player.h"
#include "game/player/Ragdoll.h"
#include "game/shared/rig.h"

namespace rb {

void registerShooting(Registry& registry);

void registerPlayerTypes(Registry& r) {
    registerRigTypes(r);
    Player::registerType(r);
    Health::registerType(r);
    Ragdoll::registerType(r);
    registerShooting(r);
}

}  // namespace rb
