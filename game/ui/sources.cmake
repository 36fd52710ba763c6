# Sources of game/ui.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdQuestionPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardHold.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterInfoUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeathNotice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeathWords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameTitleColorAnimator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KillRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelClearedBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelMenuManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSelectionPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainMenuManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalShade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MyLevelsPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewCharacterInfoManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OptionsPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulesPager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulesPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenFader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowSolutionButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TapCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiBuild.cpp
)
