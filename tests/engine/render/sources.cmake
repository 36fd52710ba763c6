# Tests of engine/render.
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AssetLibraryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FocusOutlineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshBuilderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MipmapsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngWriterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpritePainterTest.cpp
)
