# Sources of game/content.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Campaign.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterAnimations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelCharactersSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelExtrasSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelLinksSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelMechanicsSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelUiBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelWaypointsSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MechanicsBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuAnimations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuSceneBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MyLevelsPageBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutsideLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RatePromptBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulesPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiKit.cpp
)
