#include "fit/field-shape.h"

#include <algorithm>
#include <cmath>

#include "propagation/attenuation.h"
#include "propagation/path.h"
#include "propagation/smooth-earth.h"

namespace dunax {
namespace {

double db(double ratio) { return 20.0 * std::log10(ratio); }

std::optional<std::vector<double>> flat_shape_db(const RadialConstants& radial, double sigma,
                                                 std::span<const double> dists) {
  std::vector<double> shape;
  shape.reserve(dists.size());
  for (const double dist : dists) {
    const PathParameters path = path_parameters(radial.freq, sigma, radial.epsilon, dist, radial.kdist);
    const std::optional<double> a = flat_earth(path.p, path.b);
    if (!a || !(*a > 0.0)) return std::nullopt;
    shape.push_back(db(*a / dist));
  }
  return shape;
}

std::optional<std::vector<double>> smooth_shape_db(const RadialConstants& radial, double sigma,
                                                   std::span<const double> dists) {
  const SmoothEarthPath path{radial.freq, sigma, radial.epsilon};
  std::vector<double> shape;
  shape.reserve(dists.size());
  for (const double dist : dists) {
    const double a = path.attenuation(dist, radial.kdist);
    if (!(a > 0.0) || !std::isfinite(a)) return std::nullopt;
    shape.push_back(db(a / dist));
  }
  return shape;
}

}  // namespace

std::optional<std::vector<double>> field_shape_db(const RadialConstants& radial, double sigma,
                                                  std::span<const double> dists) {
  return radial.earth == Earth::flat ? flat_shape_db(radial, sigma, dists) : smooth_shape_db(radial, sigma, dists);
}

std::optional<std::vector<double>> fitted_fields(const RadialConstants& radial, double sigma, double effective,
                                                 std::span<const double> dists) {
  std::optional<std::vector<double>> fields = field_shape_db(radial, sigma, dists);
  if (!fields) return std::nullopt;
  for (double& f : *fields) f = effective * std::pow(10.0, f / 20.0);
  return fields;
}

DistanceSpan default_fitted_span(const RadialConstants& radial, double longest) {
  constexpr double nearest_km = 1.0;
  const double wavelength_km = path_parameters(radial.freq, highest_sigma, radial.epsilon, 1.0, 1.0).wavelen;
  const double from = std::max(nearest_km, wavelength_km) / radial.kdist;
  const double to = radial.earth == Earth::flat ? flat_earth_distance(radial.freq, radial.kdist) : longest;
  return {from, to};
}

}  // namespace dunax
