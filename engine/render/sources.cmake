# Sources of engine/render (meshes, sprites and their libraries, the frame's draw list, the null renderer).
# The OpenGL ES backend in gles3/ is part of engine_desktop (engine/desktop_sources.cmake).
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FocusOutline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mipmaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpritePainter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/null/NullRenderer.cpp
)
