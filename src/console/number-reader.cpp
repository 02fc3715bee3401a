#include "console/number-reader.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "console/decimal-to-double.h"

namespace dunax {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal exponent that saturates instead of overflowing.
long read_exponent_digits(const char*& s) {
  long value = 0;
  for (; is_digit(*s); ++s)
    if (value < 100000) value = value * 10 + (*s - '0');
  return value;
}

}  // namespace

double atof(const char* s) {
  bool negative = false;
  if (*s == '+' || *s == '-') {
    negative = *s == '-';
    ++s;
    if (std::strncmp(s, "INF", 3) == 0)
      return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (std::strncmp(s, "NAN", 3) == 0)
      return negative ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();
  }

  const char* mantissa = s;
  int digits = 0;
  for (; is_digit(*s); ++s) ++digits;
  if (*s == '.') {
    ++s;
    for (; is_digit(*s); ++s) ++digits;
  }
  if (digits == 0) return 0.0;
  const char* mantissa_end = s;

  long exponent = 0;
  if (*s == 'E' || *s == 'e') {
    const char* e = s + 1;
    bool exponent_negative = false;
    if (*e == '+' || *e == '-') exponent_negative = *e++ == '-';
    if (is_digit(*e)) {
      exponent = read_exponent_digits(e);
      if (exponent_negative) exponent = -exponent;
      s = e;
    }
  }

  double value = decimal_to_double(mantissa, mantissa_end, exponent);
  if (std::isinf(value)) value = std::numeric_limits<double>::max();
  return negative ? -value : value;
}

}  // namespace dunax
