# Tests of engine/input.
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/KeyNamesTest.cpp
)
