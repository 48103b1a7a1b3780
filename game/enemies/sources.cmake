list(APPEND RB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/register_enemies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyV2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gizmoss.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemygizmoz.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_enemy_melee.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Enemyotherattacls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enemybatattack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_legacy_enemies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Alerttrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/E.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Enemy.cpp
)
