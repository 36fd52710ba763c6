# The soak test: random play with the board's rules checked after every turn.
list(APPEND SOAK_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardInvariants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelGenerator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoakRun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoakTest.cpp
)
