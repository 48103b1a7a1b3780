#include "engine/core/registry.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/footsteps.h"

namespace rb {

void registerPresentationTypes(Registry& r) {
    SoundManager::registerType(r);
    CameraEffects::registerType(r);
    Footsteps::registerType(r);
}

}  // namespace rb
