# Tests of engine/platform.
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AtomicFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoundedJsonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopAdvertisingServiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopAnalyticsServiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPrefsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegularFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WriteTrapsTest.cpp
)
