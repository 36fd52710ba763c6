# Sources of game/board.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DirectionUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Waypoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaypointConnectors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaypointLocator.cpp
)
