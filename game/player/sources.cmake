list(APPEND RB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/register_shooting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shooting.cpp
)
