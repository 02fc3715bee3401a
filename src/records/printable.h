// Text from outside the program (a file's field, a file's name, an
// argument) as a message may show it: control bytes and bytes beyond ASCII
// cannot reach the terminal that reads the message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dunax {

// `text` with each byte outside printable ASCII as "?", cut after `longest`
// bytes with "..." after it.
std::string printable(std::string_view text, std::size_t longest = 200);

// The same in single quotes, cut sooner.
std::string printable_quoted(std::string_view text, std::size_t longest = 40);

}  // namespace dunax
