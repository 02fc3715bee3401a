#include "records/mixed-row.h"

#include <algorithm>

#include "propagation/mixed-path.h"
#include "records/crossing-scan.h"
#include "records/distance-search.h"

namespace dunax {
namespace {

// Millington's attenuation on the inverse-distance field at a distance of
// the row's unit.
std::optional<double> millington_at(const MixedPath& path, const RowInputs& row, double dist) {
  const std::optional<MillingtonPoint> m = path.millington_at(dist * kdist(row.unit));
  if (!m) return std::nullopt;
  return m->millington;
}

// G and E: the quantity the row finds from an attenuation.
double quantity(const RowInputs& row, double a) {
  return row.mode == Mode::field ? *field_from_effective(a, row.eff_fld, row.dist)
                                 : *effective_from_field(a, row.field, row.dist);
}

// What Millington's method finds over one earth: the quantity, the distance
// it is at and the field there, or why there is none; for D its crossings.
struct MillingtonFound {
  std::string error;
  double value = 0, dist = 0;
  MixedField at{};
  std::vector<Crossing> crossings;
};

MillingtonFound missed(std::string why) {
  MillingtonFound m;
  m.error = std::move(why);
  return m;
}

MillingtonFound millington(const MixedPath& path, const RowInputs& row) {
  MillingtonFound m;
  if (row.mode != Mode::distance) {
    const std::optional<MixedField> f = path.at(row.dist * kdist(row.unit));
    if (!f) return missed(no_convergence_text);
    m.at = *f;
    m.value = quantity(row, f->millington);
    m.dist = row.dist;
    return m;
  }
  const FieldAtDistance field_at = [&](double dist) -> std::optional<double> {
    const std::optional<double> a = millington_at(path, row, dist);
    return a ? field_from_effective(*a, row.eff_fld, dist) : std::nullopt;
  };
  const DistanceRange range = distance_range(row.unit);
  const CrossingScan scan = find_millington_crossings(path, row);
  if (scan.no_result) return missed(no_convergence_text);
  const auto falling = std::find_if(scan.crossings.begin(), scan.crossings.end(), [](Crossing c) { return !c.rising; });
  if (falling == scan.crossings.end()) {
    const bool above = field_at(range.longest).value_or(0.0) >= row.field;
    return missed(miss_text(above ? DistanceMiss::still_above : DistanceMiss::already_below, row.unit));
  }
  const MillingtonPoint& at = scan.at[falling - scan.crossings.begin()];
  m.dist = m.value = falling->dist;
  m.at = {at.forward, at.reverse, at.millington, at.millington};  // D searches the equivalent distance on its own
  m.crossings = scan.crossings;
  return m;
}

}  // namespace

SolvedRow solve_mixed_row(const MixedRow& mixed, MixedPathCache& paths, SmoothPathCache& grounds) {
  const RowInputs& row = mixed.row;
  const MixedPath& path = paths.path(row.freq, mixed.sections, mixed.earth, grounds);
  const MillingtonFound m = millington(path, row);
  if (!m.error.empty()) return failed_row(m.error);

  SolvedRow s;
  MixedResults r;
  s.value = m.value;
  s.field = row.mode == Mode::field ? m.value : row.field;
  if (row.mode != Mode::distance) s.screen = result_text(result_cell(row.mode), m.value);
  s.result.flat_earth_distance = flat_earth_distance(row.freq, kdist(row.unit));
  r.forward_field = s.field * (m.at.forward / m.at.millington);
  r.reverse_field = s.field * (m.at.reverse / m.at.millington);
  for (const double km : path.equivalent_distances()) r.equivalent_distances.push_back(km / kdist(row.unit));

  if (row.mode == Mode::distance) {
    r.crossings = m.crossings;
    // Beyond the last crossing, if it falls, the field stays below.
    if (!m.crossings.back().rising) r.outer_distance = m.crossings.back().dist;
    const DistanceFound equivalent = find_distance(
        [&](double dist) -> std::optional<double> {
          const std::optional<double> a = path.equivalent_at(dist * kdist(row.unit));
          return a ? field_from_effective(*a, row.eff_fld, dist) : std::nullopt;
        },
        row.field, distance_range(row.unit));
    r.equivalent = equivalent.distance;
    if (r.equivalent) r.equivalent_field = row.field;
  } else {
    r.equivalent = quantity(row, m.at.equivalent);
    r.equivalent_field = row.mode == Mode::field ? *r.equivalent : row.field;
  }
  // The smooth earth's quantity by Millington's method, as for one ground.
  if (mixed.earth == Earth::smooth) {
    s.smooth = m.value;
  } else {
    const MillingtonFound smooth = millington(paths.path(row.freq, mixed.sections, Earth::smooth, grounds), row);
    if (smooth.error.empty()) s.smooth = smooth.value;
  }
  // The smooth earth's field: the one found in G, the wanted one in E and D.
  if (s.smooth) s.smooth_field = row.mode == Mode::field ? *s.smooth : row.field;
  s.mixed = std::move(r);
  return s;
}

}  // namespace dunax
