# Sources of engine/render.
list(APPEND ENGINE_SOURCES
)
