// One row of the analysis table: its cells typed and checked left to right,
// its result computed and printed, its bottom border drawn.
#pragma once

#include <optional>

#include "table/row.h"

namespace dunax {

// Runs the row on screen row `line` (10 to 24): the row as computed and
// shown, or none when a value not greater than zero in any cell asks for a
// restart.
std::optional<ComputedRow> analysis_row(int line, Mode mode, Unit unit, AttenuationFn attenuation);

}  // namespace dunax
