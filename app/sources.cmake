# Sources of the executable.
list(APPEND APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayMode.cpp
)
if(BM_DESKTOP)
  list(APPEND APP_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DesktopGame.cpp ${CMAKE_CURRENT_LIST_DIR}/LevelPreviews.cpp)
endif()
