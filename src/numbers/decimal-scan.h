// The grammar of a decimal number that both readers share: the screen's
// (atof), which reads as far as it can, and the CSV's (read_whole_number),
// which takes the whole text or nothing.
#pragma once

namespace dunax {

struct DecimalScan {
  bool negative = false;
  // Digits with at most one point; `digits` counts them.
  const char* mantissa = nullptr;
  const char* mantissa_end = nullptr;
  int digits = 0;
  long exponent = 0;
  // An E or e, with its sign, that no digit follows: not part of the number.
  bool bare_exponent_mark = false;
  const char* end = nullptr;  // just past the number
};

// Scans [s, last) from its start: an optional sign, digits with at most one
// point, then an exponent (E or e, an optional sign, digits) when a digit
// follows its mark. An exponent too large for a long saturates at the
// largest: for any text shorter than that (2 GB where a long has 32 bits),
// decimal_to_double gives the same value for any larger one.
DecimalScan scan_decimal(const char* s, const char* last);

// The scanned number's double, correctly rounded: infinity beyond the
// largest double, with its sign. Needs a digit.
double value_of(const DecimalScan& scan);

}  // namespace dunax
