# Tests of engine/ui.
list(APPEND ENGINE_TEST_SOURCES
)
