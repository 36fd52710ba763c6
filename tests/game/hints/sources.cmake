# Tests of game/hints.
list(APPEND GAME_TEST_SOURCES
)
