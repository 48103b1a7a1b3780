list(APPEND RB_ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/content.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_codecs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_manager.cpp
)
