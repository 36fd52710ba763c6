# Tests of the desktop backends (offscreen window, OpenAL wave-file output).
list(APPEND DESKTOP_TEST_SOURCES
)
