# Tests of game/board.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardBuildingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DirectionUtilsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaypointLocatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaypointTest.cpp
)
