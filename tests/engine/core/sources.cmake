# Tests of engine/core.
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CoroutineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LifecycleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SnapshotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf8Test.cpp
)
