# Sources of engine/ui.
list(APPEND ENGINE_SOURCES
)
