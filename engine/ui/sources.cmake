# Sources of engine/ui.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BackKeyTaker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Graphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridLayoutGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardNavigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NineSlice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectMask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectTransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectTransformUtility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RichText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Selectable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Slider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Toggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToggleGroup.cpp
)
