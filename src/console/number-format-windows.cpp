// format_c_locale on the Windows C runtime, which has no locale per thread.
#include "console/number-format.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace dunax {

int format_c_locale(char* out, std::size_t size, const char* format, va_list args) {
  // The runtime's _vsnprintf_l rounds an exact tie away from zero (0.0625
  // as "%.3f" gives 0.063). The C99 formatter of mingw-w64 rounds it to even
  // but takes its decimal point from the global locale: its numeric part is
  // set to "C" for the call, and put back. The program runs on one thread.
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  if (current == nullptr || std::strcmp(current, "C") == 0) return std::vsnprintf(out, size, format, args);
  const std::string previous = current;
  std::setlocale(LC_NUMERIC, "C");
  const int n = std::vsnprintf(out, size, format, args);
  std::setlocale(LC_NUMERIC, previous.c_str());
  return n;
}

}  // namespace dunax
