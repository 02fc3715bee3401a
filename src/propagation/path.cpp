#include "propagation/path.h"

#include <cmath>

#include "propagation/stored-pi.h"

namespace dunax {

namespace {

constexpr double flat_earth_km_at_1_mhz = 80.0;
constexpr double light_speed_km_s = 299700.0;
constexpr double hz_per_mhz = 1000000.0;
// xx = sigma / (omega·eps0), about 18·sigma / freq for sigma in mmho/m and
// freq in MHz.
constexpr double conductivity_factor = 17.9731;

}  // namespace

double flat_earth_distance(double freq, double kdist) {
  const double cube_root = std::pow(freq, 1.0 / 3.0);
  return (flat_earth_km_at_1_mhz / cube_root) / kdist;
}

bool beyond_flat_earth(double dist, double too_far) { return dist > too_far; }

PathParameters path_parameters(double freq, double sigma, double epsilon, double dist, double kdist) {
  PathParameters path{};
  path.wavelen = light_speed_km_s / (hz_per_mhz * freq);
  path.xx = (conductivity_factor * sigma) / freq;
  path.b1 = std::atan2(epsilon - 1.0, path.xx);
  path.b2 = std::atan2(epsilon, path.xx);
  const double cos_b2 = std::cos(path.b2);
  const double numerator = (cos_b2 * cos_b2) * (((dist * kdist) / path.wavelen) * stored_pi);
  const double denominator = std::cos(path.b1) * path.xx;
  path.p = numerator / denominator;
  path.b = 2.0 * path.b2 - path.b1;
  return path;
}

std::optional<double> field_from_effective(double a, double eff_fld, double dist) {
  if (!(a > 0.0)) {
    return std::nullopt;
  }
  return (a * eff_fld) / dist;
}

std::optional<double> effective_from_field(double a, double field, double dist) {
  if (!(a > 0.0)) {
    return std::nullopt;
  }
  return (field * dist) / a;
}

}  // namespace dunax
