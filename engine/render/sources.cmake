# Scene components of drawing (the renderer itself lives beside them).
list(APPEND RB_ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particle_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_mesh.cpp
)
