#include "console/number-reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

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

// Which way a finite decimal fell out of range: the decimal place of its
// first significant digit, with the exponent added, is positive for a
// number too large and negative for one too small.
bool overflows(const char* mantissa, const char* end, long exponent) {
  const char* point = std::find(mantissa, end, '.');
  for (const char* c = mantissa; c != end; ++c) {
    if (*c == '.' || *c == '0') continue;
    // The text is at most one input buffer long, so the place fits a long anywhere.
    const auto place = static_cast<long>(c < point ? point - c - 1 : -(c - point));
    return exponent + place > 0;
  }
  return false;  // all zeros never leave the range
}

// The correctly rounded double of the decimal text [first, last); true when
// it lies beyond the range of a double, which leaves value unspecified.
bool decimal_out_of_range(const char* first, const char* last, double& value) {
#ifndef __cpp_lib_to_chars
  // A standard library without from_chars for double (the web build's
  // libc++): its strtod is correctly rounded and never sees a locale there.
  // A copy bounds the text, so that strtod cannot read on into a
  // hexadecimal or INF.
  const std::string text(first, last);
  errno = 0;
  value = std::strtod(text.c_str(), nullptr);
  return errno == ERANGE && (value == 0.0 || std::isinf(value));
#else
  return std::from_chars(first, last, value, std::chars_format::general).ec == std::errc::result_out_of_range;
#endif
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

  double value = 0.0;
  if (decimal_out_of_range(mantissa, s, value))
    value = overflows(mantissa, mantissa_end, exponent) ? std::numeric_limits<double>::max() : 0.0;
  return negative ? -value : value;
}

}  // namespace dunax
