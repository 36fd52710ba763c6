# Tests of the headless tools and the command line.
list(APPEND TOOLS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CampaignFramingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayCommandTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayRunnerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelEndSaveTest.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/solver/sources.cmake)
