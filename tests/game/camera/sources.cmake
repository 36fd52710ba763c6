# Tests of game/camera.
list(APPEND GAME_TEST_SOURCES
)
