# Sources of engine/math.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Mathf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Plane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Quaternions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vector3Utils.cpp
)
