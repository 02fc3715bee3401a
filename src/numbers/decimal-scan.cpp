/*
 * Splits a number's text into sign, mantissa and exponent without copying: the scan points into
 * the caller's text, which must outlive value_of.
 */
#include "numbers/decimal-scan.h"

#include <limits>

#include "numbers/decimal-to-double.h"

namespace dunax {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

long read_exponent_digits(const char*& s, const char* last) {
  constexpr long most = std::numeric_limits<long>::max();
  long value = 0;
  for (; s != last && is_digit(*s); ++s) {
    const int digit = *s - '0';
    // Testing before multiplying keeps the sum from overflowing; once saturated, value stays at
    // most while the remaining digits are consumed.
    value = value > (most - digit) / 10 ? most : value * 10 + digit;
  }
  return value;
}

}  // namespace

DecimalScan scan_decimal(const char* s, const char* last) {
  DecimalScan scan;
  if (s != last && (*s == '+' || *s == '-')) scan.negative = *s++ == '-';

  scan.mantissa = s;
  for (; s != last && is_digit(*s); ++s) ++scan.digits;
  if (s != last && *s == '.') {
    for (++s; s != last && is_digit(*s); ++s) ++scan.digits;
  }
  scan.mantissa_end = s;

  if (scan.digits > 0 && s != last && (*s == 'E' || *s == 'e')) {
    // e looks ahead while s stays at the mark: 12e+ ends after 12, with the mark flagged bare.
    const char* e = s + 1;
    bool exponent_negative = false;
    if (e != last && (*e == '+' || *e == '-')) exponent_negative = *e++ == '-';
    if (e != last && is_digit(*e)) {
      scan.exponent = read_exponent_digits(e, last);
      if (exponent_negative) scan.exponent = -scan.exponent;
      s = e;
    } else {
      scan.bare_exponent_mark = true;
    }
  }
  scan.end = s;
  return scan;
}

double value_of(const DecimalScan& scan) {
  const double magnitude = decimal_to_double(scan.mantissa, scan.mantissa_end, scan.exponent);
  // The sign goes on last, so -0 gives negative zero.
  return scan.negative ? -magnitude : magnitude;
}

}  // namespace dunax
