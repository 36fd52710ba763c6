# Sources of the desktop backends (SDL2 window and input, OpenGL ES 3 renderer, OpenAL sound).
list(APPEND ENGINE_DESKTOP_SOURCES
)
# OpenAL Soft sound.
list(APPEND ENGINE_DESKTOP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/audio/openal/OpenALAudioBackend.cpp
)
