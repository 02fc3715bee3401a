// printf-style formatting that always writes a decimal point, whatever
// locale the user runs under, and rounds alike on every platform.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

namespace dunax {

// Room for any fixed format of any double ("%10.4f" of the largest double
// takes 314 characters) and the longest text the program prints.
inline constexpr std::size_t format_buffer_size = 512;

// vsnprintf as the "C" locale has it, for the conversions the program uses:
// d, s, c, f, e and %%, with the flags - 0 + and blank, a width and a
// precision (either may be *; a precision above 350 counts as 350). The
// floating conversions give the value's exact digits rounded to nearest,
// ties to even. Returns the length of the whole text; out gets what fits of
// it, and at most format_buffer_size - 1 characters.
int format_c_locale(char* out, std::size_t size, const char* format, va_list args);

// The same into a string.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace dunax
