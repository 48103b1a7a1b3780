list(APPEND RB_ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/audio_clip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_audio_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl_audio_device.cpp
)
