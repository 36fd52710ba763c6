# Sources of the browser's backends: the page's canvas, input, services and storage (html5.h), the OpenGL
# ES 3.0 renderer on WebGL 2, text drawn with the page's canvas, and sound through emscripten's OpenAL.
list(APPEND ENGINE_WEB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TextRasterizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebInputSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebStorage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../audio/openal/OpenALAudioBackend.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/../render/gles3/sources.cmake)
list(APPEND ENGINE_WEB_SOURCES ${ENGINE_GLES3_SOURCES})
