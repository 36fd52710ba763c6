# Sources of game/support.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsInit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AndroidRotationLockUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSnapshotStatics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectsPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectsPooler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotationLockTester.cpp
)
