# Sources of game/ui.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScreenFader.cpp
)
