# The allocation test: steady play counted with the benchmarks' allocation counter.
list(APPEND ALLOC_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DrawListAllocationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TurnAllocationTest.cpp
)
