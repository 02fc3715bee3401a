/*
 * Crosses the spaced axes into one grid, storing the path parameters with each point, and
 * separately sorts a pair of p and b into a regime. The classification needs no grid: it takes the
 * series limit and the small-phase corner from the propagation code.
 */
#include "domain.h"

#include <cmath>

#include "propagation/attenuation.h"

namespace dunax::reference {

namespace {

// n values from lo to hi, evenly spaced on a logarithmic scale when log_spaced.
std::vector<double> spaced(double lo, double hi, int n, bool log_spaced) {
  std::vector<double> values;
  for (int i = 0; i < n; ++i) {
    // Needs n of at least 2, since n = 1 divides zero by zero; 0.5 to 2.0 in 7 values steps by
    // 0.25.
    const double t = static_cast<double>(i) / static_cast<double>(n - 1);
    values.push_back(log_spaced ? lo * std::pow(hi / lo, t) : lo + (hi - lo) * t);
  }
  // Rounding in pow can miss the upper end, so it is set exactly.
  values.back() = hi;
  return values;
}

}  // namespace

std::vector<DomainPoint> domain_grid() {
  const auto freqs = spaced(0.5, 2.0, 7, false);
  const auto sigmas = spaced(0.1, 5000.0, 31, true);
  const auto epsilons = spaced(1.0, 100.0, 13, true);
  struct Unit {
    double kdist;
    std::vector<double> dists;
  };
  const Unit units[] = {
      {kdist_english, spaced(0.1, 1000.0, 41, true)},
      {kdist_metric, spaced(0.160934, 1609.34, 41, true)},
  };
  std::vector<DomainPoint> grid;
  for (const Unit& unit : units) {
    for (double freq : freqs) {
      for (double sigma : sigmas) {
        for (double epsilon : epsilons) {
          for (double dist : unit.dists) {
            // Distance varies fastest; the whole grid holds 2 x 7 x 31 x 13 x 41 = 231322 points.
            grid.push_back(
                {freq, sigma, epsilon, dist, unit.kdist, path_parameters(freq, sigma, epsilon, dist, unit.kdist)});
          }
        }
      }
    }
  }
  return grid;
}

Regime regime_of(double p, double b) {
  if (p < series_limit) {
    return Regime::series;
  }
  // Must precede the small-phase test, which would otherwise claim corner points within its
  // limits.
  if (evaluated_by_series(p, b)) {
    return Regime::series_small_phase;
  }
  if (p < small_phase_p_limit && b < small_phase_b_limit) {
    return Regime::fraction_small_phase;
  }
  return Regime::fraction;
}

const char* regime_name(Regime regime) {
  switch (regime) {
    case Regime::series: return "series";
    case Regime::series_small_phase: return "series_small_phase";
    case Regime::fraction_small_phase: return "fraction_small_phase";
    case Regime::fraction: return "fraction";
  }
  return "?";
}

}  // namespace dunax::reference
