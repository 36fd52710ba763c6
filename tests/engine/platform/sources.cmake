# Sources of tests/engine/platform.
list(APPEND ENGINE_TEST_SOURCES
)
