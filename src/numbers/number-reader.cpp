#include "numbers/number-reader.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "numbers/decimal-to-double.h"

namespace dunax {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal exponent that saturates at the largest long instead of
// overflowing: for any text shorter than that (2 GB where a long has 32
// bits), decimal_to_double gives the same value for any larger one.
long read_exponent_digits(const char*& s) {
  constexpr long most = std::numeric_limits<long>::max();
  long value = 0;
  for (; is_digit(*s); ++s) {
    const int digit = *s - '0';
    value = value > (most - digit) / 10 ? most : value * 10 + digit;
  }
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
  bool any_digit = false;
  for (; is_digit(*s); ++s) any_digit = true;
  if (*s == '.') {
    ++s;
    for (; is_digit(*s); ++s) any_digit = true;
  }
  if (!any_digit) return 0.0;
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
