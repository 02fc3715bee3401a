#include "numbers/number-text.h"

#include <charconv>
#include <cmath>

#include "numbers/decimal-to-double.h"
#include "numbers/number-format.h"

namespace dunax {
namespace {

// A finite positive double's decimal digits rounded to `count` significant
// ones (17 at most), as the formatter rounds them, without trailing zeros.
// In plain characters, not strings: the page pays for every string
// operation it links.
using Digits = SignificantDigits;

Digits rounded_digits(double magnitude, int count) {
  Digits d = significant_digits(magnitude, count);
  while (d.count > 1 && d.digit[d.count - 1] == '0') --d.count;
  return d;
}

bool reads_back(const Digits& d, double magnitude) {
  return decimal_to_double(d.digit, d.digit + d.count, d.exponent - d.count + 1) == magnitude;
}

// d.ddde±dd, as printf and to_chars write it; returns the end.
char* put_exponent_form(char* out, const Digits& d) {
  for (int i = 0; i < d.count; ++i) {
    if (i == 1) *out++ = '.';
    *out++ = d.digit[i];
  }
  *out++ = 'e';
  *out++ = d.exponent < 0 ? '-' : '+';
  const int power = d.exponent < 0 ? -d.exponent : d.exponent;
  if (power >= 100) *out++ = static_cast<char>('0' + power / 100);
  *out++ = static_cast<char>('0' + power / 10 % 10);
  *out++ = static_cast<char>('0' + power % 10);
  return out;
}

// The digits with the point where it falls, zeros filled in; returns the end.
char* put_fixed_form(char* out, const Digits& d) {
  int point = d.exponent + 1;  // the digits before the point
  if (point <= 0) {
    *out++ = '0';
    *out++ = '.';
    while (point++ < 0) *out++ = '0';
    point = -1;  // written
  }
  for (int i = 0; i < d.count || i < point; ++i) {
    if (i == point) *out++ = '.';
    *out++ = i < d.count ? d.digit[i] : '0';
  }
  return out;
}

int exponent_form_length(const Digits& d) {
  return d.count + (d.count > 1 ? 1 : 0) + 2 + (d.exponent <= -100 || d.exponent >= 100 ? 3 : 2);
}

int fixed_form_length(const Digits& d) {
  if (d.exponent < 0) return 1 - d.exponent + d.count;
  return d.count > d.exponent + 1 ? d.count + 1 : d.exponent + 1;
}

// The number's sign, then its digits in the form asked for (which is at
// most as long as the exponent form).
std::string text_of(double v, const Digits& d, bool exponent_form) {
  char text[32];
  char* end = text;
  if (v < 0) *end++ = '-';
  end = exponent_form ? put_exponent_form(end, d) : put_fixed_form(end, d);
  return std::string(text, static_cast<std::size_t>(end - text));
}

// Zero, infinities and not-a-number as printf writes them; null for any other.
const char* special(double v) {
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  if (v != v) return "nan";
  if (v - v != 0) return v < 0 ? "-inf" : "inf";
  return nullptr;
}

}  // namespace

std::string six_digits_text_formatted(double v) {
  if (const char* text = special(v)) return text;
  const Digits d = rounded_digits(v < 0 ? -v : v, 6);
  return text_of(v, d, d.exponent < -4 || d.exponent >= 6);
}

std::string shortest_text_formatted(double v) {
  if (const char* text = special(v)) return text;
  const double magnitude = v < 0 ? -v : v;
  // Most numbers read back from 15 digits down, or need 16 or 17.
  int digits = 15;
  if (reads_back(rounded_digits(magnitude, digits), magnitude)) {
    while (digits > 1 && reads_back(rounded_digits(magnitude, digits - 1), magnitude)) --digits;
  } else {
    while (digits < 17 && !reads_back(rounded_digits(magnitude, digits), magnitude)) ++digits;
  }
  const Digits d = rounded_digits(magnitude, digits);
  if (exponent_form_length(d) < fixed_form_length(d)) return text_of(v, d, true);
  // A whole number wider than its digits is written exactly, as to_chars
  // does: from 2^53 up its zeros would not be the double's digits.
  if (d.count < d.exponent + 1) return formatted(v < 0 ? "-%.0f" : "%.0f", magnitude);
  return text_of(v, d, false);
}

// Windows: mingw links libstdc++ statically, and its floating to_chars
// would bring 175 kB of tables into dunax.exe.
#if defined(__cpp_lib_to_chars) && !defined(_WIN32)
std::string six_digits_text(double v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6).ptr);
}

std::string shortest_text(double v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}
#else
std::string six_digits_text(double v) { return six_digits_text_formatted(v); }
std::string shortest_text(double v) { return shortest_text_formatted(v); }
#endif

}  // namespace dunax
