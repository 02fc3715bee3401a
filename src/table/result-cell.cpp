/*
 * Prints a result in its table cell, in the cell's fixed format while that fits and in exponent
 * form once it is too wide.
 */
#include "table/result-cell.h"

#include <cstdarg>
#include <cstring>

#include "console/console.h"
#include "console/number-format.h"

namespace dunax {

std::string exponent_to_fit(double v, int width) {
  std::string text;
  // Drops one decimal at a time: 12345.678 in width 9 ends as 1.235e+04. If even zero decimals are
  // too wide, that text is returned all the same.
  for (int decimals = width; decimals >= 0; --decimals) {
    text = formatted("%.*e", decimals, v);
    if (static_cast<int>(text.size()) <= width) break;
  }
  return text;
}

void print_result(const ResultCell& cell, int line, double result) {
  const std::string fixed = formatted(cell.format, result);
  gotoxy(cell.column, line);
  if (fixed.size() <= formatted(cell.text_format, "").size()) {
    print("%s", fixed.c_str());
  } else {
    print(cell.text_format, exponent_to_fit(result, cell.width).c_str());
  }
}

void print_empty(const ResultCell& cell, int line) {
  gotoxy(cell.column, line);
  print(cell.text_format, "");
}

}  // namespace dunax
