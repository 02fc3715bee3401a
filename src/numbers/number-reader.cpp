#include "numbers/number-reader.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "numbers/decimal-scan.h"

namespace dunax {

double atof(const char* s) {
  if (*s == '+' || *s == '-') {
    const bool negative = *s == '-';
    if (std::strncmp(s + 1, "INF", 3) == 0)
      return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (std::strncmp(s + 1, "NAN", 3) == 0)
      return negative ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();
  }
  const DecimalScan scan = scan_decimal(s, s + std::strlen(s));
  if (scan.digits == 0) return 0.0;
  const double value = value_of(scan);
  if (std::isinf(value)) return std::copysign(std::numeric_limits<double>::max(), value);
  return value;
}

}  // namespace dunax
