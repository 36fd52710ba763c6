# Sources of engine/platform.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AndroidBridge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AtomicFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPrefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegularFile.cpp
)
