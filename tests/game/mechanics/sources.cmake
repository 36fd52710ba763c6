# Tests of game/mechanics.
list(APPEND GAME_TEST_SOURCES
)
