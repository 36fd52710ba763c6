# Tests of engine/audio.
list(APPEND ENGINE_TEST_SOURCES
)
