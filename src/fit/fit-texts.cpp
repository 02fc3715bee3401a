/*
 * Formats fitted values and intervals as short decimal text, rounding with snprintf and then
 * trimming the zeros.
 */
#include "fit/fit-texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dunax {

std::string significant(double v, int digits) {
  if (v == 0.0 || !std::isfinite(v)) return v == 0.0 ? "0" : "nan";
  const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(v))));
  // 8.07 to 4 digits has magnitude 0, hence 3 decimals: 8.070, trimmed to 8.07.
  const int decimals = std::max(0, digits - 1 - magnitude);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  std::string text = buffer;
  // Without decimals the trailing zeros belong to the number: 1680 would become 168.
  if (decimals > 0) text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

namespace {

std::string range_end(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

}  // namespace

std::string interval_text(const Interval68& interval) {
  std::string text = interval.open_low ? "<" : "";
  // An open end prints the searched range's limit, whatever the interval holds.
  text += interval.open_low ? range_end(lowest_sigma) : significant(interval.low, interval_digits);
  text += interval.open_high ? "..>" : "..";
  text += interval.open_high ? range_end(highest_sigma) : significant(interval.high, interval_digits);
  return text;
}

}  // namespace dunax
