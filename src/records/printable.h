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

// `text` kept whole as valid UTF-8 text, for the cells of a row that could
// not be read: each control byte or character (C0, DEL, C1) and each byte
// of an invalid sequence (overlong, a surrogate, beyond U+10FFFF, cut
// short) as "?".
std::string printable_utf8(std::string_view text);

}  // namespace dunax
