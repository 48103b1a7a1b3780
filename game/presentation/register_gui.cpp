// Registration of the in-game UI and the smaller camera helpers.
#include "engine/core/registry.h"
#include "game/presentation/GuiManager.h"
#include "game/presentation/Multiplecamera.h"
#include "game/presentation/camera.h"
#include "game/presentation/following.h"
#include "game/presentation/hand.h"

namespace rb {

void registerGuiTypes(Registry& r) {
    GuiManager::registerType(r);
    hand::registerType(r);
    camera::registerType(r);
    Multiplecamera::registerType(r);
    following::registerType(r);
}

}  // namespace rb
