list(APPEND RB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/register_presentation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/footsteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tutorial_hand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_punch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/target_group_centre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/follow_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_bounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wall_cutaway.cpp
  ${CMAKE_CURRENT_LIST_DIR}/offscreen_markers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_intro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weapon_hud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hit_flash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/range_cue.cpp
)
