# Tests of the solver.
list(APPEND TOOLS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardFingerprintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelProofTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PositionGraphTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PositionSnapshotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolveCommandTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverPaceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverTest.cpp
)
