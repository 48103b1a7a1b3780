// Registration of the in-game UI and the smaller camera helpers.
#include "engine/core/registry.h"
#include "game/presentation/level_ui.h"
#include "game/presentation/target_group_centre.h"
#include "game/presentation/camera_punch.h"
#include "game/presentation/follow_target.h"
#include "game/presentation/tutorial_hand.h"

namespace rb {

void registerGuiTypes(Registry& r) {
    LevelUi::registerType(r);
    TutorialHand::registerType(r);
    CameraPunch::registerType(r);
    TargetGroupCentre::registerType(r);
    FollowTarget::registerType(r);
}

}  // namespace rb
