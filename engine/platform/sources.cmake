list(APPEND RB_ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/desktop_vibration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_devices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
)
