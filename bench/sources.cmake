# Benchmark sources.
list(APPEND BENCH_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CampaignLevels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineFrameBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimulationBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolutionPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UndoBench.cpp
)
# The rendered frame needs the desktop window and the OpenGL ES renderer.
if(BM_DESKTOP)
  list(APPEND BENCH_SOURCES ${CMAKE_CURRENT_LIST_DIR}/RenderedFrameBench.cpp)
endif()
