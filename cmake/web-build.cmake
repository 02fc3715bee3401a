# The web build: the program as one page, dunax.html, as small as it can be
# made. The terminal device, the tests in C++ and the benchmarks cannot run
# in a browser.
set(dunax_default_build_type MinSizeRel)
set(dunax_default_optional_parts OFF)
set(CMAKE_EXECUTABLE_SUFFIX .html)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The program ends by an exception caught at its entry; emscripten catches
# none unless told.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Emscripten's JavaScript optimizer finds Debian's acorn only through NODE_PATH.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
