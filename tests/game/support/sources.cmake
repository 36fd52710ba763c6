# Tests of game/support.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsInitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectsPoolTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectsPoolerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotationLockTesterTest.cpp
)
