list(APPEND RB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/register_flow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_hub.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/match_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diamond_balance.cpp
)
