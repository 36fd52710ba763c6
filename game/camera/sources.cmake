# Sources of game/camera.
list(APPEND GAME_SOURCES
)
