# Sources of the OpenGL ES 3.0 renderer, shared by the desktop's backends and the browser's (WebGL 2).
# Text is the platform's own: SDL2_ttf on the desktop (TextRasterizer.cpp, FontLocator.cpp here), the
# page's canvas in the browser (engine/web/TextRasterizer.cpp).
set(ENGINE_GLES3_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Backdrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlAssetCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlesRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShadowMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiPainter.cpp
)
