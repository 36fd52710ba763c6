# Tests of game/characters.
list(APPEND GAME_TEST_SOURCES
)
