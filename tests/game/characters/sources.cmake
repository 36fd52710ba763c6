# Tests of game/characters.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DeathsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyBehaviorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IntentionArrowsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KillRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReachMarkersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TryMoveToWaypointTest.cpp
)
