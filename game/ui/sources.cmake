# Sources of game/ui.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdQuestionPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenFader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowSolutionButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiBuild.cpp
)
