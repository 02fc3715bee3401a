// format_c_locale where the C library has a locale per thread (POSIX).
#include "console/number-format.h"

#include <cstdio>
#include <locale.h>

namespace dunax {

int format_c_locale(char* out, std::size_t size, const char* format, va_list args) {
  // The thread's locale is switched, not the global one, so no caller can
  // have the decimal comma of a French or German environment leak in.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const locale_t previous = uselocale(c_locale);
  const int n = std::vsnprintf(out, size, format, args);
  uselocale(previous);
  return n;
}

}  // namespace dunax
