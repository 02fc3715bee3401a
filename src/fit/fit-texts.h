// The numbers of a fit as the program writes them, in its summary and on its plot.
#pragma once

#include <string>

#include "fit/radial-fit.h"

namespace dunax {

// Significant digits of a fitted value, and of an interval's ends: an
// interval is known to a few per cent at best.
inline constexpr int value_digits = 4;
inline constexpr int interval_digits = 3;

// v to `digits` significant digits in plain decimals, never an exponent,
// without trailing zeros: 8.07, 1680, 0.123, 8.
std::string significant(double v, int digits);

// "LOW..HIGH", an open end written as the end of the range it reaches:
// "<0.1..8.34", "34.5..>5000".
std::string interval_text(const Interval68& interval);

}  // namespace dunax
