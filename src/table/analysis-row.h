// One row of the analysis table: its cells typed and checked left to right,
// its result computed and printed, its bottom border drawn.
#pragma once

namespace dunax {

// The attenuation |F(p·e^{ib})|; 0.0 or less means no result. A parameter so
// that a test can stand in for the calculation.
using AttenuationFn = double (*)(double p, double b);

inline constexpr int mode_field = 1;      // G: find the field strength
inline constexpr int mode_effective = 2;  // E: find the effective radiated field

enum class RowOutcome { complete, restart };

// Runs the row on screen row `line` (10 to 24) in mode `fld_type` with
// `kdist` kilometres per distance unit. A value not greater than zero in any
// cell asks for a restart.
RowOutcome analysis_row(int line, int fld_type, double kdist, AttenuationFn attenuation);

}  // namespace dunax
