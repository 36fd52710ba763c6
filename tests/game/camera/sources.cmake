# Tests of game/camera.
list(APPEND GAME_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CameraControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardControlsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelAreaTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelCameraSettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerLocatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerOffscreenCheckTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefusedTapCueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TapOnTheBoardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewPortUtilsTest.cpp
)
