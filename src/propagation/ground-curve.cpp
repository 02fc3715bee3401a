#include "propagation/ground-curve.h"

#include <algorithm>
#include <cmath>

#include "propagation/attenuation.h"
#include "propagation/path.h"
#include "propagation/smooth-earth.h"

namespace dunax {
namespace {

// The distances the inverse searches between: from a metre to far beyond any
// path's reach, where the smooth-earth field has long underflowed.
constexpr double nearest_km = 1e-3;
constexpr double farthest_km = 1e5;
constexpr double relative_tolerance = 1e-13;
constexpr int most_steps = 200;

// A point of the curve in logarithms: t = ln(distance), g = ln(field / wanted)
// (minus infinity where the field is nothing), and g as the Illinois rule
// weighs it.
struct Point {
  double t, g, weighted_g;
};

}  // namespace

GroundCurve::GroundCurve(double freq, Ground ground) : freq_(freq), ground_(ground) {}

GroundCurve::GroundCurve(const SmoothEarthPath& path) : smooth_(&path) {}

std::optional<double> GroundCurve::any_attenuation(double km) const {
  if (smooth_) return smooth_->attenuation(km, kdist_metric);
  const PathParameters path = path_parameters(freq_, ground_.sigma, ground_.epsilon, km, kdist_metric);
  return flat_earth(path.p, path.b);
}

std::optional<double> GroundCurve::attenuation(double km) const {
  const std::optional<double> a = any_attenuation(km);
  if (!a || !(*a > 0.0)) return std::nullopt;
  return a;
}

std::optional<double> GroundCurve::field(double km) const {
  const std::optional<double> a = attenuation(km);
  if (!a) return std::nullopt;
  return *a / km;
}

std::optional<double> GroundCurve::distance_of(double wanted, double guess_km) const {
  const std::optional<double> a = any_attenuation(guess_km);
  if (!a) return std::nullopt;
  return distance_of(wanted, guess_km, *a / guess_km);
}

std::optional<double> GroundCurve::distance_of(double wanted, double from_km, double field_there) const {
  const auto point_at = [&](double t) -> std::optional<Point> {
    const double km = std::exp(t);
    const std::optional<double> a = km > farthest_km ? 0.0 : any_attenuation(km);
    if (!a) return std::nullopt;
    const double g = *a > 0.0 ? std::log(*a / km / wanted) : -INFINITY;  // nothing: below any field
    return Point{t, g, g};
  };
  // The known point, then steps from it that double until the field is on
  // the other side of the wanted one. The field falls at least as fast as
  // 1/d wherever the attenuation does not rise, so the first step, g in
  // ln(distance), nearly always brackets at once.
  const double g_there = field_there > 0.0 ? std::log(field_there / wanted) : -INFINITY;
  if (g_there == 0.0) return from_km;
  std::optional<Point> last = Point{std::log(from_km), g_there, g_there};
  const double outward = last->g > 0 ? 1.0 : -1.0;
  double step = std::isfinite(last->g) ? std::abs(last->g) : 1.0;
  std::optional<Point> next;
  const double t_nearest = std::log(nearest_km), t_farthest = std::log(farthest_km) + 1.0;
  for (;; step *= 2) {
    const double t = std::clamp(last->t + outward * step, t_nearest, t_farthest);
    if (t == last->t) return std::nullopt;  // a field the curve does not give between its ends
    next = point_at(t);
    if (!next) return std::nullopt;
    if (next->g == 0.0) return std::exp(next->t);
    if ((next->g > 0) != (last->g > 0)) break;
    last = next;
  }
  Point near = outward > 0 ? *last : *next;
  Point far = outward > 0 ? *next : *last;
  // near.g > 0 > far.g: the secant through the latest two points where it
  // falls inside the bracket, else regula falsi with the Illinois rule, or a
  // halving where the far end has no field. Since |g| falls at least as fast
  // as ln(distance), a point of |g| within the tolerance is within it of the
  // answer.
  Point previous = *last, latest = *next;
  int last_moved = 0;  // -1 the near end, +1 the far end
  for (int i = 0; i < most_steps && far.t - near.t > relative_tolerance; ++i) {
    const auto inside = [&](double t) { return t > near.t && t < far.t; };
    double t = near.t + (far.t - near.t) / 2;
    const double secant = latest.t - latest.g * (latest.t - previous.t) / (latest.g - previous.g);
    const double falsi = near.t + (far.t - near.t) * near.weighted_g / (near.weighted_g - far.weighted_g);
    if (inside(secant)) {
      t = secant;
    } else if (std::isfinite(far.weighted_g) && inside(falsi)) {
      t = falsi;
    }
    const std::optional<Point> p = point_at(t);
    if (!p) return std::nullopt;
    if (std::abs(p->g) <= relative_tolerance) return std::exp(t);
    const int side = p->g > 0 ? -1 : +1;
    (side < 0 ? near : far) = *p;
    if (side == last_moved) (side < 0 ? far : near).weighted_g /= 2;  // draw in the end that stays
    last_moved = side;
    previous = latest;
    latest = *p;
  }
  return std::exp(std::abs(near.g) <= std::abs(far.g) ? near.t : far.t);
}

}  // namespace dunax
