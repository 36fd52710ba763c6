# Sources of game/hints.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintInstall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelRewind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSolutionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoShowSolutionByDefault.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PositionList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UndoManager.cpp
)
