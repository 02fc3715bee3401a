// The curves drawn beside the screen for a row just computed: its field
// against distance over the flat earth, exactly as the row computes it, and
// over the smooth earth.
#pragma once

#include "console/row-plot.h"
#include "row/row.h"

namespace dunax {

// Samples between the range's ends, evenly spaced in log distance; the row's
// own distance comes in addition unless it is one of them.
inline constexpr int row_curve_samples = 200;

// Both curves for the row's effective field (typed in mode G, found in mode
// E), over the whole distance range of its unit, the row's own distance among
// the samples: there the flat-earth field is the row's own result, bit for
// bit. No samples when the row has no result.
RowPlot row_curves(const ComputedRow& row, AttenuationFn attenuation);

}  // namespace dunax
