# Sources of engine/audio.
list(APPEND ENGINE_SOURCES
)
