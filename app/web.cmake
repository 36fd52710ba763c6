# The page's program: bracken-marches.js, .wasm and .data (the content, mounted at /content). The page
# around it is web/site; scripts/web puts them together. The same files run in the solver's Web Worker
# (web/site/solver-worker.js), where the program starts in its solver mode (WebSolverMode.cpp).
add_executable(bracken-marches ${CMAKE_CURRENT_LIST_DIR}/WebGame.cpp ${CMAKE_CURRENT_LIST_DIR}/WebBackHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebSolverChannel.cpp ${CMAKE_CURRENT_LIST_DIR}/WebSolverMode.cpp)
set_target_properties(bracken-marches PROPERTIES SUFFIX ".js")
target_link_libraries(bracken-marches PRIVATE tools game engine_web bm_warnings)
set(_bm_web_library "${PROJECT_SOURCE_DIR}/web/lib/library.js")
target_link_options(bracken-marches PRIVATE
  -sENVIRONMENT=web,worker -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576 -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS,IDBFS,addRunDependency,removeRunDependency
  -lopenal -lidbfs.js "--js-library=${_bm_web_library}"
  "--preload-file=${PROJECT_SOURCE_DIR}/content@/content")
set_property(TARGET bracken-marches APPEND PROPERTY LINK_DEPENDS "${_bm_web_library}")
