# Tests of game/audio.
list(APPEND GAME_TEST_SOURCES
)
