# Sources of game/content.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Campaign.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonFile.cpp
)
