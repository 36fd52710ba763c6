# Sources of game/mechanics.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ActivableElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collectible.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MechanicAnimations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveWaypoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotateWaypoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteAlphaOscillator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwitchesAndTargetsColorizer.cpp
)
