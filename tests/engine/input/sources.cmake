# Tests of engine/input.
list(APPEND ENGINE_TEST_SOURCES
)
