# Tests of engine/ui.
list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BackKeyTakerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicFadeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridLayoutGroupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardNavigationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NineSliceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectTransformTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RichTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetStateTest.cpp
)
