# Sources of game/audio.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundManagerFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundRecipes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundSynth.cpp
)
