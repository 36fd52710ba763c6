# Tests of game/turns.
list(APPEND GAME_TEST_SOURCES
)
