# Tests of the headless tools and the command line.
list(APPEND TOOLS_TEST_SOURCES
)
