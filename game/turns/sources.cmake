# Sources of game/turns.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardFingerprint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
)
