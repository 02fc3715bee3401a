#include "numbers/whole-number.h"

#include <cmath>

#include "numbers/decimal-scan.h"

namespace dunax {
namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<double> read_whole_number(std::string_view text) {
  text = trimmed(text);
  const char* const last = text.data() + text.size();
  const DecimalScan scan = scan_decimal(text.data(), last);
  if (scan.digits == 0 || scan.bare_exponent_mark || scan.end != last) return std::nullopt;
  const double value = value_of(scan);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

}  // namespace dunax
