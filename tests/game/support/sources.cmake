# Tests of game/support.
list(APPEND GAME_TEST_SOURCES
)
