# Compiler warnings and sanitizer flags shared by every target of the project.
add_library(bm_warnings INTERFACE)
target_compile_options(bm_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wformat=2)
if(BM_WARNINGS_AS_ERRORS)
  target_compile_options(bm_warnings INTERFACE -Werror)
endif()
if(BM_SANITIZERS)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
