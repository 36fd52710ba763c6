# Tests of the desktop front end: the OpenGL ES renderer on an offscreen window, SDL input, application
# services, the play loop, the game's models, and every campaign level drawn.
list(APPEND DESKTOP_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CampaignRenderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopGameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopServicesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorMouseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameModelsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputSourceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeakCheckOff.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelPreviewsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartupMessagesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RendererTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UndoDrawTest.cpp
)
# The play loop belongs to the executable; the tests run it in their own process, so they compile it too.
list(APPEND DESKTOP_TEST_SOURCES ${PROJECT_SOURCE_DIR}/app/DesktopGame.cpp ${PROJECT_SOURCE_DIR}/app/LevelPreviews.cpp)
