# Sources of game/turns.
list(APPEND GAME_SOURCES
)
