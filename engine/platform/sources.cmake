# Sources of engine/platform.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdvertisingService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AndroidBridge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppLifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AtomicFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopAdvertisingService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopAnalyticsService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileExchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaBridge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrientationSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerPrefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegularFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedAdvertisingService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedAnalyticsService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedJavaBridge.cpp
)
