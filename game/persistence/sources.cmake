# Sources of game/persistence, and the save file's key-derivation settings.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PlayerData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerDataSaveLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPreferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RatePromptHook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFileCipher.cpp
)
# The cipher's primitives: OpenSSL on the desktop, the page's audited library in the browser (web/).
if(EMSCRIPTEN)
  list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/web/CipherLibrary.cpp)
else()
  list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CipherLibrary.cpp)
endif()

# The save file's key and IV are derived from this password and salt. Changing either makes every existing
# save file unreadable (it is then set aside and the player starts afresh), so keep them fixed per release.
# The salt is 16 bytes written as 32 hex digits; the default below was drawn once from a random source and
# is fixed from then on. Only SaveFileCipher.cpp (and its test, which re-derives the key independently)
# sees them; nothing logs them.
set(BM_SAVE_PASSWORD "Rt7mQx_Lb2Nd9WcYh3Ks5VfJp" CACHE STRING "Password from which the save file's key and IV are derived")
set(BM_SAVE_SALT_HEX "004bd4c39bab5dd206611865fe1f527a" CACHE STRING "Salt of the save file's key derivation: 16 bytes as 32 hex digits")
if(NOT BM_SAVE_SALT_HEX MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "BM_SAVE_SALT_HEX must be 32 hexadecimal digits")
endif()
string(LENGTH "${BM_SAVE_SALT_HEX}" _bm_salt_length)
if(NOT _bm_salt_length EQUAL 32)
  message(FATAL_ERROR "BM_SAVE_SALT_HEX must be 32 hexadecimal digits (16 bytes)")
endif()
if(BM_SAVE_PASSWORD STREQUAL "" OR BM_SAVE_PASSWORD MATCHES "[\";\\]")
  message(FATAL_ERROR "BM_SAVE_PASSWORD must be non-empty and free of quotes, semicolons and backslashes")
endif()
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SaveFileCipher.cpp PROPERTIES COMPILE_DEFINITIONS
  "BM_SAVE_PASSWORD=\"${BM_SAVE_PASSWORD}\";BM_SAVE_SALT_HEX=\"${BM_SAVE_SALT_HEX}\"")
