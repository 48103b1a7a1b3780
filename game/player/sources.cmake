list(APPEND RB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/register_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Health.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ragdoll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stubs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_shooting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shooting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_melee.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OtherAttacks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/closeTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/playergizmos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/batattack.cpp
)
