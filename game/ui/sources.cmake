# Sources of game/ui.
list(APPEND GAME_SOURCES
)
