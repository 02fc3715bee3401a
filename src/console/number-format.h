// printf-style formatting that always writes a decimal point, whatever
// locale the user runs under.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace dunax {

// Room for any fixed format of any double ("%10.4f" of the largest double
// takes 314 characters) and the longest text the program prints.
inline constexpr std::size_t format_buffer_size = 512;

// vsnprintf in the "C" locale; returns what vsnprintf returns.
int format_c_locale(char* out, std::size_t size, const char* format, va_list args);

}  // namespace dunax
