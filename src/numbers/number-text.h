// Numbers as the batch and the log write them: in the C locale's digits,
// the same on every platform.
#pragma once

#include <string>

namespace dunax {

// As printf's "%.6g" writes it: 6 significant digits, no trailing zeros,
// exponent form below 1e-4 and from 1e6 up.
std::string six_digits_text(double v);

// The shortest decimal that reads back to the same double, in fixed or
// exponent form, whichever is shorter (fixed when they tie): std::to_chars's
// shortest form.
std::string shortest_text(double v);

// The same two from the program's own formatter, for a library without a
// floating std::to_chars (the page's) and for dunax.exe; the functions above
// use them there.
std::string six_digits_text_formatted(double v);
std::string shortest_text_formatted(double v);

}  // namespace dunax
