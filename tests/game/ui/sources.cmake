# Tests of game/ui.
list(APPEND GAME_TEST_SOURCES
)
