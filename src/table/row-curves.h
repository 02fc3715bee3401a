// The curves drawn beside the screen for a row just computed: its field
// against distance over the flat earth, exactly as the row computes it, and
// over the smooth earth.
#pragma once

#include "console/row-plot.h"
#include "table/analysis-row.h"
#include "table/calculation.h"

namespace dunax {

// A computed row as the program used it: the value it found in place of the
// one it asked for (the field in mode G, the effective field in mode E).
struct ComputedRow {
  Mode mode;
  Unit unit;
  double freq, eff_fld, sigma, epsilon, dist, field;
};

// The distances a row takes, both ends included, in the row's unit.
struct DistanceRange {
  double shortest, longest;
};

// Samples between the range's ends, evenly spaced in log distance; the row's
// own distance comes in addition unless it is one of them.
inline constexpr int row_curve_samples = 200;

// Both curves for the row's effective field, the row's own distance among the
// samples: there the flat-earth field is the row's own result, bit for bit.
RowPlot row_curves(const ComputedRow& row, DistanceRange range, AttenuationFn attenuation);

// The curves of this build's device: row_curves where the device draws them
// beside the screen (the page), null where it cannot (the terminal, the
// Windows console), so that they and the smooth-earth calculation stay out of
// those programs. One of two files, chosen by the build, defines it.
extern const RowCurvesFn device_row_curves;

}  // namespace dunax
