// One row of the analysis table: its cells typed and checked left to right,
// its result computed and printed, its bottom border drawn.
#pragma once

#include <optional>

#include "table/calculation.h"

namespace dunax {

// The attenuation |F(p·e^{ib})|, or no result. A parameter so that a test
// can stand in for the calculation.
using AttenuationFn = std::optional<double> (*)(double p, double b);

enum class RowOutcome { complete, restart };

// Runs the row on screen row `line` (10 to 24). A value not greater than
// zero in any cell asks for a restart.
RowOutcome analysis_row(int line, Mode mode, Unit unit, AttenuationFn attenuation);

}  // namespace dunax
