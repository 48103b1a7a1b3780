list(APPEND RB_ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/nav_agents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_build.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_mesh_agent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_mesh_obstacle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_mesh_surface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_register.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_world.cpp
)
