// Radials made from the program's own homogeneous fields: a field at each
// distance as a table row over the flat earth (the path parameters, the
// attenuation, then the inverse-distance field) or over the smooth earth (one
// path for the ground), with noise in dB where asked.
#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "fit/radial.h"
#include "propagation/attenuation.h"
#include "propagation/path.h"
#include "propagation/smooth-earth.h"

namespace dunax::testing {

struct TrueRadial {
  RadialConstants constants;
  double sigma;      // mmho/m
  double effective;  // mV/m at one unit
};

// count distances spaced evenly in log from `from` to `to`.
inline std::vector<double> log_spaced(double from, double to, int count) {
  std::vector<double> dists;
  for (int i = 0; i < count; ++i) dists.push_back(from * std::pow(to / from, i / (count - 1.0)));
  return dists;
}

inline double true_field(const TrueRadial& r, double dist) {
  const RadialConstants& c = r.constants;
  if (c.earth == Earth::flat) {
    const PathParameters path = path_parameters(c.freq, r.sigma, c.epsilon, dist, c.kdist);
    return *field_from_effective(*flat_earth(path.p, path.b), r.effective, dist);
  }
  const SmoothEarthPath path{c.freq, r.sigma, c.epsilon};
  return *field_from_effective(path.attenuation(dist, c.kdist), r.effective, dist);
}

// The radial's points, each field's dB shifted by a normal deviate of
// noise_db (none when 0).
inline std::vector<MeasuredPoint> measured_radial(const TrueRadial& r, const std::vector<double>& dists,
                                                  double noise_db = 0.0, std::mt19937_64* random = nullptr) {
  std::normal_distribution<double> noise{0.0, noise_db};
  std::vector<MeasuredPoint> points;
  for (const double d : dists) {
    const double shift_db = noise_db > 0.0 ? noise(*random) : 0.0;
    points.push_back({d, true_field(r, d) * std::pow(10.0, shift_db / 20.0)});
  }
  return points;
}

}  // namespace dunax::testing
