# Tests of game/mechanics.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BreakableWaypointTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CollectibleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MechanicsTurnsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveWaypointTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotateWaypointTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlidingHoleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwitchColoursTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwitchPaletteVisionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwitchTest.cpp
)
