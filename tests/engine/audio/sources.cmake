# Tests of engine/audio.
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioSourceTest.cpp
)

# The OpenAL backend belongs to the desktop library, and OpenAL Soft reads its driver settings once per
# process, so its tests get a program of their own.
if(BM_DESKTOP)
  add_executable(engine_openal_tests ${CMAKE_CURRENT_LIST_DIR}/OpenALAudioBackendTest.cpp)
  target_link_libraries(engine_openal_tests PRIVATE engine_desktop GTest::gtest GTest::gtest_main bm_warnings)
  gtest_discover_tests(engine_openal_tests DISCOVERY_TIMEOUT 120)
endif()
