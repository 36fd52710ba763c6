# Sources of the solver: shortest tap sequences that clear a level, played by the game's own rules.
list(APPEND TOOLS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelProver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PositionExpander.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PositionGraph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolveCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Solver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverWorld.cpp
)
