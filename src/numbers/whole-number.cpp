#include "numbers/whole-number.h"

#include <cmath>

#include "numbers/decimal-to-double.h"

namespace dunax {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Past this any exponent gives infinity or zero for every mantissa the
// reader can be given, so it saturates here instead of overflowing.
constexpr long exponent_cap = 100'000'000;

}  // namespace

std::optional<double> read_whole_number(std::string_view text) {
  text = trimmed(text);
  const char* s = text.data();
  const char* const end = s + text.size();
  bool negative = false;
  if (s != end && (*s == '+' || *s == '-')) negative = *s++ == '-';

  const char* const mantissa = s;
  int digits = 0;
  for (; s != end && is_digit(*s); ++s) ++digits;
  if (s != end && *s == '.') {
    for (++s; s != end && is_digit(*s); ++s) ++digits;
  }
  if (digits == 0) return std::nullopt;
  const char* const mantissa_end = s;

  long exponent = 0;
  if (s != end && (*s == 'E' || *s == 'e')) {
    ++s;
    bool exponent_negative = false;
    if (s != end && (*s == '+' || *s == '-')) exponent_negative = *s++ == '-';
    if (s == end || !is_digit(*s)) return std::nullopt;
    for (; s != end && is_digit(*s); ++s)
      if (exponent < exponent_cap) exponent = exponent * 10 + (*s - '0');
    if (exponent_negative) exponent = -exponent;
  }
  if (s != end) return std::nullopt;

  const double value = decimal_to_double(mantissa, mantissa_end, exponent);
  if (std::isinf(value)) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace dunax
