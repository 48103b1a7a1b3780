list(APPEND RB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/register_world.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Hover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gun_take.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gunpickup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rifflepickup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Batpickup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rADARTRIGGER.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shurikentrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bullet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shurikenprojectile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shatter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/battrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoDestruct.cpp
)
