list(APPEND RB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/register_enemies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemy_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemy_sight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemy_melee.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemy_bat_volume.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alert_trigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cover_position.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cover_seeking_enemy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shoot_and_flee_enemy.cpp
)
