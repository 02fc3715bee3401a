/*
 * Compares a number's fixed form with the cell's full width, and turns to exponent form when it is
 * longer.
 */
#include "row/result-cell.h"

#include "numbers/number-format.h"

namespace dunax {

std::string exponent_to_fit(double v, int width) {
  std::string text;
  // For 33401530346.56 in 8 columns, 8 decimals take 14 characters and 2 take 8, which fits. If
  // even 0 decimals are too wide, that text is returned.
  for (int decimals = width; decimals >= 0; --decimals) {
    text = formatted("%.*e", decimals, v);
    if (static_cast<int>(text.size()) <= width) break;
  }
  return text;
}

std::string between_bars(const std::string& printed) {
  // Needs at least one character besides bars and blanks.
  const std::size_t first = printed.find_first_not_of("| ");
  return printed.substr(first, printed.find_last_not_of("| ") - first + 1);
}

std::string result_text(const ResultCell& cell, double result) {
  const std::string fixed = formatted(cell.format, result);
  if (fixed.size() > formatted(cell.text_format, "").size()) return exponent_to_fit(result, cell.width);
  return between_bars(fixed);
}

}  // namespace dunax
