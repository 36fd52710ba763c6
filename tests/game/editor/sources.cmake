# Tests of game/editor.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundProofTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelEditorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelImportTest.cpp
)
