# Sources of game/support.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ObjectsPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectsPooler.cpp
)
