/*
 * Solves a row by the path's integral equation: G and E from one attenuation at the row's
 * distance, D by scanning the field over the unit's whole range for crossings. Distances stay in
 * the row's unit and are multiplied by km only where the path is asked.
 */
#include "records/integral-row.h"

#include <algorithm>
#include <vector>

#include "records/crossing-scan.h"
#include "records/distance-search.h"

namespace dunax {

std::optional<IntegralResults> solve_integral_row(const MixedRow& mixed, IntegralPathCache& paths) {
  const RowInputs& row = mixed.row;
  const double km = kdist(row.unit);
  IntegralResults r;
  if (row.mode != Mode::distance) {
    const double a = paths.path(row.freq, mixed.sections, mixed.earth, row.dist * km).attenuation(row.dist * km);
    r.value = row.mode == Mode::field ? field_from_effective(a, row.eff_fld, row.dist)
                                      : effective_from_field(a, row.field, row.dist);
    if (!r.value) return std::nullopt;
    r.field = row.mode == Mode::field ? *r.value : row.field;
    return r;
  }
  const DistanceRange range = distance_range(row.unit);
  // Asking for the longest distance now means the scan never needs a longer path, so one reference
  // serves every evaluation.
  const IntegralEquationPath& path = paths.path(row.freq, mixed.sections, mixed.earth, range.longest * km);
  const FieldAtDistance field_at = [&](double dist) {
    return field_from_effective(path.attenuation(dist * km), row.eff_fld, dist);
  };
  std::vector<double> boundaries;
  for (const Section& s : mixed.sections)
    if (s.end_km != open_end) boundaries.push_back(s.end_km / km);
  const CrossingScan scan = find_crossings(field_at, row.field, range, boundaries);
  if (scan.no_result) return std::nullopt;
  r.crossings = scan.crossings;
  const auto falling = std::find_if(r.crossings.begin(), r.crossings.end(), [](Crossing c) { return !c.rising; });
  // Without a falling crossing the value stays empty, but the row still returns its crossings.
  if (falling != r.crossings.end()) r.value = falling->dist;
  return r;
}

}  // namespace dunax
