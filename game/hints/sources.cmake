# Sources of game/hints.
list(APPEND GAME_SOURCES
)
