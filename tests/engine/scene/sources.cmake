# Tests of engine/scene.
list(APPEND ENGINE_TEST_SOURCES
)
