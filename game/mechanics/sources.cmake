# Sources of game/mechanics.
list(APPEND GAME_SOURCES
)
