# The web build's device: the page in a web browser.
add_library(dunax_web STATIC web-device.cpp)
target_link_libraries(dunax_web PUBLIC dunax_console)

# The page shell: the markup and style with the page script inside; the
# linker puts the program (its wasm embedded) in place of {{{ SCRIPT }}}.
set(page_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(page_shell ${CMAKE_CURRENT_BINARY_DIR}/dunax-shell.html)
file(READ ${page_dir}/page.html page_markup)
file(READ ${page_dir}/page.js page_script)
string(REPLACE "@page_script@" "${page_script}" page_markup "${page_markup}")
set(shell_before "")
if(EXISTS ${page_shell})
  file(READ ${page_shell} shell_before)
endif()
if(NOT shell_before STREQUAL page_markup)
  file(WRITE ${page_shell} "${page_markup}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_dir}/page.html ${page_dir}/page.js)

target_link_options(dunax_web INTERFACE
  --shell-file ${page_shell}
  -sASYNCIFY                  # the blocking key read and the pause wait on browser events
  -sMODULARIZE -sEXPORT_NAME=createDunax  # a fresh program for every start
  -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=ccall
  -sSINGLE_FILE=1             # the wasm inside the one page, which works from file://
  -sENVIRONMENT=web
  -sMINIFY_HTML=0)
set_property(TARGET dunax_web APPEND PROPERTY INTERFACE_LINK_DEPENDS ${page_shell})
