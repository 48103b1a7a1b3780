#include "engine/core/registry.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/footsteps.h"

namespace rb {

void registerPresentationTypes(Registry& r) {
    SoundManager::registerType(r);
    CameraShake::registerType(r);
    footsteps::registerType(r);
}

}  // namespace rb
