# Scene components of drawing, and the renderers that draw them.
list(APPEND RB_ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particle_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/character_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/character_pose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_collector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flat_batch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_atlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_renderer_layers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_shaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/null_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/primitives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renderer.cpp
)
