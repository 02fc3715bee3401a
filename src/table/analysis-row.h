// One row of the analysis table: its cells typed and checked left to right,
// its result computed and printed, its bottom border drawn.
#pragma once

#include <optional>

#include "table/calculation.h"

namespace dunax {

// The attenuation |F(p·e^{ib})|, or no result. A parameter so that a test
// can stand in for the calculation.
using AttenuationFn = std::optional<double> (*)(double p, double b);

struct ComputedRow;
struct DistanceRange;
struct RowPlot;

// The curves of a computed row for a device that draws them beside the
// screen (see row-curves.h); null where no device of the build draws them.
using RowCurvesFn = RowPlot (*)(const ComputedRow& row, DistanceRange range, AttenuationFn attenuation);

enum class RowOutcome { complete, restart };

// Runs the row on screen row `line` (10 to 24). A value not greater than
// zero in any cell asks for a restart.
RowOutcome analysis_row(int line, Mode mode, Unit unit, AttenuationFn attenuation, RowCurvesFn curves = nullptr);

}  // namespace dunax
