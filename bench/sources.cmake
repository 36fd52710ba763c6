# Benchmark sources.
list(APPEND BENCH_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineFrameBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimulationBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolutionPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UndoBench.cpp
)
