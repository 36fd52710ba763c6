# Tests of engine/render.
list(APPEND ENGINE_TEST_SOURCES
)
