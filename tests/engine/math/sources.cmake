# Tests of engine/math.
list(APPEND ENGINE_TEST_SOURCES
)
