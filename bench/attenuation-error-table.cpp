// Prints how far flat_earth lies from the exact attenuation over the grid of
// the input domain: the maximum and median relative error by regime with the
// worst point, and the jump of flat_earth across p = 5 (the continued fraction
// against the series from the phase 0.27 up; the series on both sides below it).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "domain.h"
#include "exact-attenuation.h"
#include "propagation/attenuation.h"

namespace {

using dunax::reference::DomainPoint;
using dunax::reference::Regime;

double relative_error(double p, double b) {
  const double exact = dunax::reference::exact_attenuation(p, b);
  return std::fabs(dunax::flat_earth(p, b).value_or(0.0) - exact) / exact;
}

void print_regimes(const std::vector<DomainPoint>& grid) {
  std::printf("%-21s %7s %10s %10s %10s  worst point\n", "regime", "points", "max", "median", "max/p");
  for (const Regime regime : dunax::reference::all_regimes) {
    std::vector<double> errors;
    double worst_per_p = 0.0;
    const DomainPoint* worst = nullptr;
    for (const DomainPoint& d : grid) {
      if (dunax::reference::regime_of(d.path.p, d.path.b) != regime) continue;
      const double e = relative_error(d.path.p, d.path.b);
      if (worst == nullptr || e > relative_error(worst->path.p, worst->path.b)) worst = &d;
      worst_per_p = std::max(worst_per_p, e / d.path.p);
      errors.push_back(e);
    }
    if (worst == nullptr) continue;
    std::sort(errors.begin(), errors.end());
    const std::size_t n = errors.size();
    const double median = n % 2 ? errors[n / 2] : (errors[n / 2 - 1] + errors[n / 2]) / 2.0;
    std::printf(
        "%-21s %7zu %10.3e %10.3e %10.3e  p=%.6g b=%.6g (freq %g MHz, sigma %.4g mmho/m, "
        "epsilon %.4g, dist %.6g %s)\n",
        dunax::reference::regime_name(regime), n, errors.back(), median, worst_per_p, worst->path.p, worst->path.b,
        worst->freq, worst->sigma, worst->epsilon, worst->dist, worst->kdist == dunax::kdist_metric ? "km" : "mi");
  }
}

// flat_earth just below 5 against flat_earth at 5, relative to the exact value
// at 5.
void print_jump_at_split(const std::vector<DomainPoint>& grid) {
  const double below = std::nextafter(5.0, 0.0);
  std::printf("\njump at p = 5: |flat_earth(5) - flat_earth(5-)| / exact(5)\n");
  std::printf("%10s %12s %12s %12s %10s\n", "b", "below 5", "at 5", "exact", "jump");
  for (const double b : {1.1e-5, 1e-3, 0.01, 0.05, 0.1, 0.2, 0.3, 0.5, 1.0, 1.5, 1.678}) {
    const double series = dunax::flat_earth(below, b).value_or(0.0);
    const double fraction = dunax::flat_earth(5.0, b).value_or(0.0);
    const double exact = dunax::reference::exact_attenuation(5.0, b);
    std::printf("%10.3g %12.8f %12.8f %12.8f %10.3e\n", b, series, fraction, exact,
                std::fabs(fraction - series) / exact);
  }
  // The phases that the domain really reaches near the split.
  double lowest = INFINITY;
  double highest = 0.0;
  for (const DomainPoint& d : grid) {
    if (d.path.p > 4.0 && d.path.p < 6.0) {
      lowest = std::min(lowest, d.path.b);
      highest = std::max(highest, d.path.b);
    }
  }
  std::printf("phases of the grid for 4 < p < 6: %.3g to %.3g\n", lowest, highest);
  double largest = 0.0;
  double at = 0.0;
  for (int i = 0; i <= 1000; ++i) {
    const double b = lowest * std::pow(highest / lowest, i / 1000.0);
    const double jump = std::fabs(dunax::flat_earth(5.0, b).value_or(0.0) - dunax::flat_earth(below, b).value_or(0.0)) /
                        dunax::reference::exact_attenuation(5.0, b);
    if (jump > largest) {
      largest = jump;
      at = b;
    }
  }
  std::printf("largest jump over those phases: %.3e at b = %.4g\n", largest, at);
}

}  // namespace

int main() {
  const std::vector<DomainPoint> grid = dunax::reference::domain_grid();
  std::printf("relative error of flat_earth against the exact attenuation, %zu grid points\n\n", grid.size());
  print_regimes(grid);
  print_jump_at_split(grid);
  return 0;
}
