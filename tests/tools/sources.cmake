# Tests of the headless tools and the command line.
list(APPEND TOOLS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardGeneratorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorFilesReplayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorPlayReplayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorProofTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorReplayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorTitleReplayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExportLevelCommandTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MyLevelsReplayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorRoundTripTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CampaignFramingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GreedyPlayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayAnalyticsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayCommandTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayRunnerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintSolverTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UndoReplayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UndoInPlaceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelEndSaveTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelFeedbackReplayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelEndResultTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuReplayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuKeysReplayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelStackReplayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TapRecordReplayTest.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/solver/sources.cmake)
