// A batch row over several grounds by the path's integral equation, beside
// Millington's result in the row's own columns: the quantity at the row's
// distance (G, E), or every distance at which the field passes the row's (D).
#pragma once

#include <optional>

#include "records/integral-path-cache.h"
#include "records/mixed-results.h"
#include "records/mixed-row.h"

namespace dunax {

// None when the field has no value where the row needs one. `paths` keeps
// the batch's solved paths.
std::optional<IntegralResults> solve_integral_row(const MixedRow& mixed, IntegralPathCache& paths);

}  // namespace dunax
