list(APPEND RB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/register_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/health.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ragdoll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shooter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aim_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_melee.cpp
  ${CMAKE_CURRENT_LIST_DIR}/closest_enemy_tracker.cpp
)
