# Sources of tests/game/persistence.
list(APPEND GAME_TEST_SOURCES
)
