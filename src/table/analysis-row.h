// One row of the analysis table: its cells typed and checked left to right,
// its result computed and printed, its bottom border drawn.
#pragma once

#include <optional>

#include "row/row.h"

namespace dunax {

// Runs the row on screen row `line` (10 to 24): the row as computed and
// shown, or none when a value not greater than zero in any cell asks for a
// restart.
std::optional<ComputedRow> analysis_row(int line, Mode mode, Unit unit, AttenuationFn attenuation);

// The left bar of the row's result cell in `mode`.
int result_column(Mode mode);

// Prints `result` in its cell, left bar at `column` on row `line`, as
// result_text gives it.
void print_result(const ResultCell& cell, int column, int line, double result);

// The cell with its bars and nothing between them.
void print_empty(const ResultCell& cell, int column, int line);

}  // namespace dunax
