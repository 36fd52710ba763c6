# Tests of game/ui.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CharacterInfoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelKeysTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RatePromptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulesTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenFaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolutionUnlockUiTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextSizeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TitleColorTest.cpp
)
