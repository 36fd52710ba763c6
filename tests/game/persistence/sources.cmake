# Tests of game/persistence.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PlayerDataSaveLoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPreferencesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFileFormatTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFileHazardsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveKillTest.cpp
)
# The format test re-derives the key with the openssl command line from the same build settings.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SaveFileFormatTest.cpp PROPERTIES COMPILE_DEFINITIONS
  "BM_SAVE_PASSWORD=\"${BM_SAVE_PASSWORD}\";BM_SAVE_SALT_HEX=\"${BM_SAVE_SALT_HEX}\"")
