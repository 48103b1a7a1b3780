#include "engine/core/registry.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/SoundManager.h"

namespace rb {

void registerPresentationTypes(Registry& r) {
    SoundManager::registerType(r);
    CameraShake::registerType(r);
}

}  // namespace rb
