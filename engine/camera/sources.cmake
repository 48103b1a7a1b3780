list(APPEND RB_ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/virtual_camera.cpp
)
