#include "records/distance-search.h"

#include <cmath>

#include "numbers/number-text.h"

namespace dunax {
namespace {

constexpr int most_steps = 400;
// Steps of regula falsi that may pass without halving the bracket before a
// halving is taken instead.
constexpr int patience = 3;

// An end of the bracket: t = ln(distance), g = ln(field / wanted), and g as
// the Illinois rule weighs it.
struct End {
  double dist, t, g, weighted_g;
};

std::optional<double> log_ratio(std::optional<double> field, double wanted) {
  if (!field || !(*field > 0.0)) return std::nullopt;
  return std::log(*field / wanted);
}

}  // namespace

std::string miss_text(DistanceMiss miss, Unit unit) {
  const DistanceRange range = distance_range(unit);
  switch (miss) {
    case DistanceMiss::still_above:
      return "the field is still above the wanted value at " + number_text(range.longest, NumberStyle::six_digits) +
             " " + unit_name(unit);
    case DistanceMiss::already_below:
      return "the field is already below the wanted value at " + number_text(range.shortest, NumberStyle::six_digits) +
             " " + unit_name(unit);
    case DistanceMiss::no_result:
    case DistanceMiss::none: break;
  }
  return no_convergence_text;
}

DistanceFound find_distance(const FieldAtDistance& field_at, double wanted, DistanceRange range) {
  const std::optional<double> g_near = log_ratio(field_at(range.shortest), wanted);
  const std::optional<double> g_far = log_ratio(field_at(range.longest), wanted);
  if (!g_near || !g_far) return {std::nullopt, DistanceMiss::no_result};
  if (*g_near < 0) return {std::nullopt, DistanceMiss::already_below};
  if (*g_far > 0) return {std::nullopt, DistanceMiss::still_above};
  if (*g_near == 0) return {range.shortest};
  if (*g_far == 0) return {range.longest};

  // near.g > 0 > far.g throughout.
  End near{range.shortest, std::log(range.shortest), *g_near, *g_near};
  End far{range.longest, std::log(range.longest), *g_far, *g_far};
  int last_moved = 0;  // -1 the near end, +1 the far end
  int slow_steps = 0;
  double width_to_halve = far.t - near.t;
  // Until the ends are neighbouring doubles.
  for (int step = 0; step < most_steps && std::nextafter(near.dist, far.dist) < far.dist; ++step) {
    const double share = near.weighted_g / (near.weighted_g - far.weighted_g);
    const bool halve = slow_steps >= patience;
    double t = halve ? near.t + (far.t - near.t) / 2 : near.t + (far.t - near.t) * share;
    if (!(t > near.t && t < far.t)) t = near.t + (far.t - near.t) / 2;
    double dist = std::exp(t);
    // Within a few parts in a million the logarithms' line is straight, and
    // the distance itself is resolved finer than its logarithm: the last
    // doubles are found on it.
    if (far.dist - near.dist < 1e-6 * near.dist) dist = near.dist + (far.dist - near.dist) * (halve ? 0.5 : share);
    if (!(dist > near.dist && dist < far.dist)) dist = near.dist + (far.dist - near.dist) / 2;
    if (!(dist > near.dist && dist < far.dist)) break;  // no double left between the ends
    t = std::log(dist);
    const std::optional<double> g = log_ratio(field_at(dist), wanted);
    if (!g) return {std::nullopt, DistanceMiss::no_result};
    if (*g == 0) return {dist};
    End& moved = *g > 0 ? near : far;
    End& kept = *g > 0 ? far : near;
    moved = {dist, t, *g, *g};
    const int side = *g > 0 ? -1 : +1;
    if (side == last_moved) kept.weighted_g /= 2;  // the Illinois rule: draw in the end that stays
    last_moved = side;
    if (far.t - near.t <= width_to_halve / 2) {
      width_to_halve = far.t - near.t;
      slow_steps = 0;
    } else {
      ++slow_steps;
    }
  }
  return {std::abs(near.g) <= std::abs(far.g) ? near.dist : far.dist};
}

SolvedRow solve_distance_row(const RowInputs& row, AttenuationFn attenuation, SmoothPathCache& paths) {
  const SmoothEarthPath& smooth = paths.path(row.freq, row.sigma, row.epsilon);
  const DistanceFound flat = find_distance([&](double dist) { return flat_earth_field(row, dist, attenuation); },
                                           row.field, distance_range(row.unit));
  const DistanceFound round = find_distance([&](double dist) { return smooth_earth_field(row, dist, smooth); },
                                            row.field, distance_range(row.unit));
  // Each earth's answer is kept when it has one; the other's miss is the row's error.
  if (!flat.distance) {
    if (!round.distance) return failed_row(miss_text(flat.miss, row.unit));
    SolvedRow s = failed_row("over the flat earth " + miss_text(flat.miss, row.unit));
    s.smooth = round.distance;
    s.smooth_field = row.field;
    return s;
  }

  RowInputs at = row;
  at.mode = Mode::field;
  at.dist = *flat.distance;
  SolvedRow s;
  s.value = at.dist;
  s.result = compute_row(at, attenuation);
  s.field = s.result.value.value_or(row.field);
  s.smooth = round.distance;
  if (round.distance)
    s.smooth_field = row.field;
  else
    s.error = "over the smooth earth " + miss_text(round.miss, row.unit);
  s.flat_holds = true;
  return s;
}

}  // namespace dunax
