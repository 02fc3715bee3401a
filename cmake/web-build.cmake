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
# A fault of the program stops the page without words to standard error
# (program-fault.h): only the browser's developer console would show them.
add_compile_definitions(DUNAX_SILENT_FAULTS)
# The smallest code: -Oz, inlining left to the optimizer (emcc's -Oz would
# otherwise forbid inlining even the smallest function), and the whole
# program optimized at the link, across its sources and the C library's.
set(smallest_code -Oz -sINLINING_LIMIT=0 -flto)
add_compile_options("$<$<CONFIG:MinSizeRel>:${smallest_code}>")
add_link_options("$<$<CONFIG:MinSizeRel>:${smallest_code}>")
# What the link needs from its surroundings: Emscripten's JavaScript optimizer
# finds Debian's acorn only through NODE_PATH, and Debian's emscripten has no
# closure compiler of its own (npm ci in src/console/devices/web installs
# one; without it the page is built all the same, its JavaScript unminified).
set(web_link_environment "")
if(EXISTS /usr/share/nodejs/acorn)
  list(APPEND web_link_environment NODE_PATH=/usr/share/nodejs)
endif()
set(dunax_closure_compiler ${CMAKE_CURRENT_LIST_DIR}/../src/console/devices/web/node_modules/.bin/google-closure-compiler)
cmake_path(NORMAL_PATH dunax_closure_compiler)
if(EXISTS ${dunax_closure_compiler})
  list(APPEND web_link_environment EM_CLOSURE_COMPILER=${dunax_closure_compiler})
  set(dunax_closure ON)
else()
  message(STATUS "no closure compiler (npm ci in src/console/devices/web): the page's JavaScript is not minified")
  set(dunax_closure OFF)
endif()
if(web_link_environment)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env ${web_link_environment})
endif()
