// How a result prints in its cell: in the cell's fixed form when it fits,
// in exponent form when the fixed form would run into the next cell.
#pragma once

#include <string>

namespace dunax {

struct ResultCell {
  const char* format;       // the result in fixed form, both bars included
  const char* text_format;  // the same cell around a number given as text
  int width;                // the columns the number has between the bars
};

// The number as the cell shows it between its bars, without blanks. A
// number whose fixed form is wider than the cell would overwrite the next
// cell, which then shows a wrong input; it is given as exponent_to_fit
// gives it instead.
std::string result_text(const ResultCell& cell, double result);

// What a cell's printed text holds between its bars, without blanks.
std::string between_bars(const std::string& printed);

// `v` in exponent form with as many significant digits as `width` columns
// hold: 33401530346.56 in 8 columns is "3.34e+10".
std::string exponent_to_fit(double v, int width);

}  // namespace dunax
