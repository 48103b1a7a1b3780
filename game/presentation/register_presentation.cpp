/*
 * Makes the presentation types known to a registry by passing it to the registerType of each in
 * turn. The work lies in those functions: the ones in shop_panel.cpp, sound_manager.cpp and
 * unlock_progress.cpp tie a type name, field names and operation names to C++ members. Nothing is
 * kept here between calls, so a new type needs its header above and a line in the function below.
 */
#include "game/presentation/level_map_panel.h"
#include "game/presentation/level_stars.h"
#include "game/presentation/shop_panel.h"
#include "game/presentation/unlock_progress.h"
#include "game/presentation/register_presentation.h"

#include "game/presentation/camera_bounds.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/camera_punch.h"
#include "game/presentation/death_tip.h"
#include "game/presentation/first_hints.h"
#include "game/presentation/follow_target.h"
#include "game/presentation/footsteps.h"
#include "game/presentation/hit_feedback.h"
#include "game/presentation/hit_flash.h"
#include "game/presentation/level_intro.h"
#include "game/presentation/level_ui.h"
#include "game/presentation/offscreen_markers.h"
#include "game/presentation/pickup_glow.h"
#include "game/presentation/range_cue.h"
#include "game/presentation/sound_list.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/target_group_centre.h"
#include "game/presentation/tutorial_hand.h"
#include "game/presentation/vibration_setting.h"
#include "game/presentation/wall_cutaway.h"
#include "game/presentation/weapon_hud.h"

namespace rb {

// registerGuiTypes() in register_gui.cpp covers LevelUi, TutorialHand, CameraPunch,
// TargetGroupCentre and FollowTarget as well, so calling both on one registry registers those five
// twice.
void registerPresentation(Registry& r) {
    SoundList::registerType(r);
    SoundManager::registerType(r);
    CameraEffects::registerType(r);
    Footsteps::registerType(r);
    LevelUi::registerType(r);
    TutorialHand::registerType(r);
    CameraPunch::registerType(r);
    TargetGroupCentre::registerType(r);
    FollowTarget::registerType(r);
    CameraBounds::registerType(r);
    WallCutaway::registerType(r);
    OffscreenMarkers::registerType(r);
    LevelIntro::registerType(r);
    WeaponHud::registerType(r);
    HitFlash::registerType(r);
    RangeCue::registerType(r);
    PickupGlow::registerType(r);
    HitFeedback::registerType(r);
    FloatUp::registerType(r);
    DeathTip::registerType(r);
    FirstHints::registerType(r);
    VibrationSetting::registerType(r);
    ShopPanel::registerType(r);
    LevelMapPanel::registerType(r);
    LevelStars::registerType(r);
    UnlockProgress::registerType(r);
}

}  // namespace rb
