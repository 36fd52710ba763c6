# Sources of game/audio.
list(APPEND GAME_SOURCES
)
