#include "table/number-text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "console/decimal-to-double.h"
#include "console/number-format.h"

namespace dunax {
namespace {

// A finite double's decimal digits rounded to `digits` significant ones:
// their text and the exponent of the first.
struct Digits {
  std::string text;
  int exponent;
};

Digits rounded_digits(double magnitude, int digits) {
  const std::string e = formatted("%.*e", digits - 1, magnitude);  // d.ddde±x
  const std::size_t at = e.find('e');
  std::string text = e.substr(0, at);
  if (text.size() > 1) text.erase(1, 1);  // the point
  return {text, std::atoi(e.c_str() + at + 1)};
}

void drop_trailing_zeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string exponent_form(const Digits& d) {
  std::string s(1, d.text[0]);
  if (d.text.size() > 1) (s += '.') += d.text.substr(1);
  return s + formatted("e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
}

std::string fixed_form(const Digits& d) {
  const int count = static_cast<int>(d.text.size());
  if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.text;
  if (count <= d.exponent + 1) return d.text + std::string(static_cast<std::size_t>(d.exponent + 1 - count), '0');
  std::string s = d.text;
  s.insert(static_cast<std::size_t>(d.exponent + 1), 1, '.');
  return s;
}

bool reads_back(const Digits& d, double magnitude) {
  return decimal_to_double(d.text.data(), d.text.data() + d.text.size(),
                           d.exponent - static_cast<long>(d.text.size()) + 1) == magnitude;
}

// Zero, infinities and not-a-number as printf writes them.
bool special(double v, std::string& text) {
  if (v == 0)
    text = std::signbit(v) ? "-0" : "0";
  else if (v != v)
    text = "nan";
  else if (v - v != 0)
    text = v < 0 ? "-inf" : "inf";
  else
    return false;
  return true;
}

}  // namespace

std::string six_digits_text_formatted(double v) {
  std::string text;
  if (special(v, text)) return text;
  const double magnitude = v < 0 ? -v : v;
  Digits d = rounded_digits(magnitude, 6);
  drop_trailing_zeros(d.text);
  text = d.exponent < -4 || d.exponent >= 6 ? exponent_form(d) : fixed_form(d);
  return v < 0 ? "-" + text : text;
}

std::string shortest_text_formatted(double v) {
  std::string text;
  if (special(v, text)) return text;
  const double magnitude = v < 0 ? -v : v;
  // Most numbers read back from 15 digits down, or need 16 or 17.
  int digits = 15;
  if (reads_back(rounded_digits(magnitude, digits), magnitude)) {
    while (digits > 1 && reads_back(rounded_digits(magnitude, digits - 1), magnitude)) --digits;
  } else {
    while (digits < 17 && !reads_back(rounded_digits(magnitude, digits), magnitude)) ++digits;
  }
  Digits d = rounded_digits(magnitude, digits);
  drop_trailing_zeros(d.text);
  const std::string fixed = fixed_form(d), exponent = exponent_form(d);
  // A whole number in fixed form keeps its exact digits where the shortest
  // ones end before its point, as to_chars writes it.
  if (exponent.size() < fixed.size())
    text = exponent;
  else
    text = d.exponent + 1 > static_cast<int>(d.text.size()) ? formatted("%.0f", magnitude) : fixed;
  return v < 0 ? "-" + text : text;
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
