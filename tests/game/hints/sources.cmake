# Tests of game/hints.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdsManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSolutionManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UndoRestoreTest.cpp
)
