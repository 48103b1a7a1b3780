list(APPEND RB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/register_presentation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/footsteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraShake.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuiManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_gui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Multiplecamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/following.cpp
)
