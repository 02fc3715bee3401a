// A batch row over several grounds: its field, effective field or distance
// by Millington's method in the row's own columns, and by the
// equivalent-distance method beside it.
#pragma once

#include "propagation/sections.h"
#include "records/mixed-path-cache.h"
#include "records/row-record.h"

namespace dunax {

// The row's values; its sigma and epsilon are not read.
struct MixedRow {
  RowInputs row;
  Sections sections;  // ends in km
  Earth earth;
};

// G and E: the quantity at the row's distance by both methods. D: the first
// distance at which Millington's field falls to the row's field, its last
// such distance and every crossing, and the equivalent-distance method's
// one distance (its field only falls). `paths` keeps the batch's mixed
// paths, `grounds` the smooth-earth paths of their sections' grounds.
SolvedRow solve_mixed_row(const MixedRow& mixed, MixedPathCache& paths, SmoothPathCache& grounds);

}  // namespace dunax
