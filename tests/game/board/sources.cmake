# Tests of game/board.
list(APPEND GAME_TEST_SOURCES
)
