# The texts DUNAX shows, as the tests expect them, have one source:
# tests/support/screen-texts.json, which the tmux, wine and browser cases
# read as it is. For the C++ tests (the headless ones, the soak and the fuzz
# targets) this writes it out as support/screen-texts.h in the build, on the
# include path of every target made after it: each text a char array, each
# list of texts an array of them, and the numbered messages, message_0 on,
# as message_line. The arrows of the help's footer become the code page 437
# characters the virtual screen holds.
set(screen_texts_json ${PROJECT_SOURCE_DIR}/tests/support/screen-texts.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${screen_texts_json})
file(READ ${screen_texts_json} screen_texts)

# The C++ literal of one text.
function(screen_text_literal result text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "↓" "\\031" text "${text}")
  string(REPLACE "↑" "\\030" text "${text}")
  if(text MATCHES "[^ -~]")
    message(FATAL_ERROR "${screen_texts_json}: \"${text}\" holds a character the screen texts do not map")
  endif()
  set(${result} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(screen_texts_lines "")
set(message_names "")
string(JSON count LENGTH "${screen_texts}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name MEMBER "${screen_texts}" ${i})
  if(name STREQUAL "_")
    continue()
  endif()
  string(JSON type TYPE "${screen_texts}" ${name})
  if(type STREQUAL "STRING")
    string(JSON text GET "${screen_texts}" ${name})
    screen_text_literal(literal "${text}")
    string(APPEND screen_texts_lines "inline constexpr char ${name}[] = ${literal};\n")
  elseif(type STREQUAL "ARRAY")
    string(JSON items LENGTH "${screen_texts}" ${name})
    math(EXPR last_item "${items} - 1")
    set(literals "")
    foreach(j RANGE ${last_item})
      string(JSON text GET "${screen_texts}" ${name} ${j})
      screen_text_literal(literal "${text}")
      list(APPEND literals "${literal}")
    endforeach()
    list(JOIN literals ", " literals)
    string(APPEND screen_texts_lines "inline constexpr const char* ${name}[] = {${literals}};\n")
  else()
    message(FATAL_ERROR "${screen_texts_json}: ${name} is neither a text nor a list of texts")
  endif()
endforeach()
foreach(n RANGE 0 99)
  string(JSON type ERROR_VARIABLE missing TYPE "${screen_texts}" message_${n})
  if(missing)
    break()
  endif()
  list(APPEND message_names message_${n})
endforeach()
list(JOIN message_names ", " message_names)
string(APPEND screen_texts_lines "inline constexpr const char* message_line[] = {${message_names}};\n")

set(screen_texts_dir ${PROJECT_BINARY_DIR}/screen-texts)
file(CONFIGURE OUTPUT ${screen_texts_dir}/support/screen-texts.h CONTENT
"// Written by cmake/screen-texts.cmake from tests/support/screen-texts.json:
// the texts DUNAX shows, as the tests expect them. Change them there.
#pragma once

namespace dunax::testing {

@screen_texts_lines@
}  // namespace dunax::testing
" @ONLY)
include_directories(${screen_texts_dir})
