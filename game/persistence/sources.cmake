# Sources of game/persistence.
list(APPEND GAME_SOURCES
)
