# Sources of game/hints.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelSolutionManager.cpp
)
