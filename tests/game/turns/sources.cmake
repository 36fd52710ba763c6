# Tests of game/turns.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelSetupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadLevelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TurnSequenceTest.cpp
)
