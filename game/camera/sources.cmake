# Sources of game/camera.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardFraming.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroundPlane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelCameraSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerLocator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerLocatorTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerOffscreenCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefusedTapCue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewPortUtils.cpp
)
