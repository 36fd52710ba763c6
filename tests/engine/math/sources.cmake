# Tests of engine/math.
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RotationTest.cpp
)
