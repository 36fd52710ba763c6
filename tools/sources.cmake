# Sources of the headless tools.
list(APPEND TOOLS_SOURCES
)
