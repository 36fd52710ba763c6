# Sources of game/models (the game's procedural meshes and sprites).
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardModels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterModels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectModels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameModels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IconModels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MechanicModels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelKit.cpp
)
