list(APPEND RB_ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/animator_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aim_rig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation_system.cpp
)
