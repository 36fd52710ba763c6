# Sources of engine/platform.
list(APPEND ENGINE_SOURCES
)
