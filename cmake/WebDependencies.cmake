# The web build's third-party code: the same Debian packages as the desktop's, used as headers only (glm,
# nlohmann-json, spdlog over fmt), seen through a folder that holds just them so that no other header of
# the system's C library shadows emscripten's own. OpenSSL, SDL2 and the JDK are not used here: the browser
# gives the window, sound and storage, and the save cipher runs in the page.
set(BM_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${BM_WEB_INCLUDE}")
foreach(dir glm nlohmann spdlog fmt CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup (libglm-dev, nlohmann-json3-dev, "
                        "libspdlog-dev, libfmt-dev, libcli11-dev)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${BM_WEB_INCLUDE}/${dir}" SYMBOLIC)
endforeach()

# Emscripten's libc++ 13 lacks <coroutine> and std::bit_cast; these small headers give them.
add_library(bm_web_shims INTERFACE)
target_include_directories(bm_web_shims SYSTEM BEFORE INTERFACE "${PROJECT_SOURCE_DIR}/cmake/web/include")
target_compile_options(bm_web_shims INTERFACE -Wno-deprecated-experimental-coroutine)

add_library(bm_web_glm INTERFACE)
target_include_directories(bm_web_glm SYSTEM INTERFACE "${BM_WEB_INCLUDE}")
add_library(glm::glm ALIAS bm_web_glm)
add_library(bm_web_json INTERFACE)
target_link_libraries(bm_web_json INTERFACE bm_web_glm)
add_library(nlohmann_json::nlohmann_json ALIAS bm_web_json)
add_library(bm_web_spdlog INTERFACE)
target_link_libraries(bm_web_spdlog INTERFACE bm_web_glm)
target_compile_definitions(bm_web_spdlog INTERFACE SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
add_library(spdlog::spdlog ALIAS bm_web_spdlog)
# One thread: the page's main loop runs everything (threads would need a cross-origin isolated page).
add_library(bm_web_threads INTERFACE)
add_library(Threads::Threads ALIAS bm_web_threads)
add_library(bm_web_cli11 INTERFACE)
target_link_libraries(bm_web_cli11 INTERFACE bm_web_glm)
add_library(CLI11::CLI11 ALIAS bm_web_cli11)

# The game reports bad files by exceptions that it catches: the browser's build keeps them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
