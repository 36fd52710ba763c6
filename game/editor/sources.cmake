# Sources of game/editor.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundProof.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorLevelFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelEditorScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelEditorScreenBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelImport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelProof.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelProofService.cpp
)
