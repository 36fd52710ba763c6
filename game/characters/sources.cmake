# Sources of game/characters.
list(APPEND GAME_SOURCES
)
