# Sources of game/characters.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BasicEnemy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Character.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IntentionArrows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveThrownObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReachMarkers.cpp
)
