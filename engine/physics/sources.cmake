list(APPEND RB_ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/joint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_queries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_register.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_world.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rigidbody.cpp
)
