# Sources of game/support.
list(APPEND GAME_SOURCES
)
