# Sources of the desktop backends (SDL2 window and input, OpenGL ES 3 renderer, OpenAL sound).
list(APPEND ENGINE_DESKTOP_SOURCES
)
# SDL2 window, input and application services; the OpenGL ES 3.0 renderer.
list(APPEND ENGINE_DESKTOP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/desktop/DesktopServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/DesktopWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/FramePacer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/SdlGamepads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/SdlOrientation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/SdlInputSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/gles3/FontLocator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render/gles3/TextRasterizer.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/render/gles3/sources.cmake)
list(APPEND ENGINE_DESKTOP_SOURCES ${ENGINE_GLES3_SOURCES})
# The text renderer finds DejaVu Sans through fontconfig. engine_desktop is made after this list is read,
# so the link is added once engine/ has been processed.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
cmake_language(DEFER CALL target_link_libraries engine_desktop PRIVATE PkgConfig::FONTCONFIG)
# OpenAL Soft sound.
list(APPEND ENGINE_DESKTOP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/audio/openal/OpenALAudioBackend.cpp
)
