# Tests of game/content.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CampaignTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentFileTrapsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelLoaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSceneWiringTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MechanicsBuilderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneBuilderTest.cpp
)
