# Sources of game/board.
list(APPEND GAME_SOURCES
)
