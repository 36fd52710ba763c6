# Sources of the headless tools.
list(APPEND TOOLS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardGenerator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExitCode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExportLevelCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelArgument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelChecker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteSolver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunDataDirectory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverHintService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverProofService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverWorkerHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiReport.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/solver/sources.cmake)
