list(APPEND RB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/register_characters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sight_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/melee_range.cpp
)
