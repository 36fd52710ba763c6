# Tests of engine/scene.
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CameraTest.cpp
)
