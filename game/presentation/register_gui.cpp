// Registration of the in-game UI, the diamonds and the smaller camera helpers.
#include "engine/core/registry.h"
#include "game/flow/DiamondsManager.h"
#include "game/presentation/GuiManager.h"
#include "game/presentation/Multiplecamera.h"
#include "game/presentation/camera.h"
#include "game/presentation/following.h"
#include "game/presentation/hand.h"

namespace rb {

void registerGuiTypes(Registry& r) {
    GuiManager::registerType(r);
    hand::registerType(r);
    DiamondsManager::registerType(r);
    camera::registerType(r);
    Multiplecamera::registerType(r);
    following::registerType(r);
}

}  // namespace rb
