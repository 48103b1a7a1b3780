list(APPEND RB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/register_flow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Eventmanager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gamemanager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiamondsManager.cpp
)
