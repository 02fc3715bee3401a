// The smooth-earth ground wave against the mpmath reference over the input
// domain, against the flat earth near the transmitter, across the crossover
// between its two methods and along paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <tuple>
#include <vector>

#include "csv-rows.h"
#include "propagation/attenuation.h"
#include "propagation/path.h"
#include "propagation/smooth-earth.h"
#include "smooth-earth-data.h"

namespace dunax {
namespace {

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

struct Ground {
  double freq;   // MHz
  double sigma;  // mmho/m
  double epsilon;
};

std::ostream& operator<<(std::ostream& os, const Ground& g) {
  return os << g.freq << " MHz, " << g.sigma << " mmho/m, epsilon " << g.epsilon;
}

// The paths of the reference table: every frequency with the typical grounds
// and the corners of the domain.
std::vector<Ground> reference_grounds() {
  std::vector<Ground> grounds;
  for (const auto& row : testing::csv_rows(reference_csv)) {
    const Ground g{row[0], row[1], row[2]};
    if (grounds.empty() || grounds.back().freq != g.freq || grounds.back().sigma != g.sigma ||
        grounds.back().epsilon != g.epsilon) {
      grounds.push_back(g);
    }
  }
  return grounds;
}

TEST(SmoothEarth, WithinATenthOfADecibelOfTheReference) {
  const auto rows = testing::csv_rows(reference_csv);
  ASSERT_GE(rows.size(), 200u);
  std::map<std::tuple<double, double, double>, SmoothEarthPath> paths;
  for (const auto& row : rows) {
    const auto key = std::make_tuple(row[0], row[1], row[2]);
    auto it = paths.find(key);
    if (it == paths.end()) it = paths.emplace(key, SmoothEarthPath{row[0], row[1], row[2]}).first;
    const double dist = row[3];
    const double difference = decibels(it->second.attenuation(dist, kdist_metric) / row[4]);
    EXPECT_LT(std::fabs(difference), 0.1)
        << Ground{row[0], row[1], row[2]} << " at " << dist << " km: " << difference << " dB";
  }
}

// Near the transmitter the curvature does not show: the smooth earth is the
// flat earth, as flat_earth computes it, within 0.01 dB at 1 km, and nearer.
TEST(SmoothEarth, IsTheFlatEarthAtOneKilometre) {
  for (const Ground& g : reference_grounds()) {
    const SmoothEarthPath path{g.freq, g.sigma, g.epsilon};
    for (const double dist : {0.160934, 0.5, 1.0}) {
      const PathParameters flat = path_parameters(g.freq, g.sigma, g.epsilon, dist, kdist_metric);
      const double difference = decibels(path.attenuation(dist, kdist_metric) / flat_earth(flat.p, flat.b).value_or(0));
      EXPECT_LT(std::fabs(difference), 0.01) << g << " at " << dist << " km: " << difference << " dB";
    }
  }
}

// Across the crossover window the small-distance form and the residue series
// meet within 2e-5, so blending them moves the curve by less than that.
TEST(SmoothEarth, TheTwoMethodsMeetAcrossTheCrossover) {
  const double width = smooth_earth_crossover_end - smooth_earth_crossover_start;
  for (const Ground& g : reference_grounds()) {
    const SmoothEarthPath path{g.freq, g.sigma, g.epsilon};
    for (int k = 0; k <= 5; ++k) {
      const double x = smooth_earth_crossover_start + width * k / 5;
      const double step = std::abs(path.small_distance(x)) / std::abs(path.residue_series(x)) - 1;
      EXPECT_LT(std::fabs(step), 2e-5) << g << " at x = " << x << ": " << step;
    }
  }
}

// Around and across the hand-over, x from 0.05 to 0.4, the attenuation is
// Fock's integral (mpmath) to 1e-5.
TEST(SmoothEarth, FocksIntegralToOnePartInAHundredThousandAroundTheHandOver) {
  const auto rows = testing::csv_rows(crossover_csv);
  ASSERT_GE(rows.size(), 400u);
  double worst = 0;
  for (const auto& row : rows) {
    const SmoothEarthPath path{row[0], row[1], row[2]};
    const double x = row[3];
    const double error = path.attenuation(x / path.x_of(1.0, kdist_metric), kdist_metric) / row[4] - 1;
    worst = std::fmax(worst, std::fabs(error));
    EXPECT_LT(std::fabs(error), 1e-5) << Ground{row[0], row[1], row[2]} << " at x = " << x << ": " << error;
  }
  std::printf("largest relative error around the hand-over: %.2e\n", worst);
}

// Along a path the smooth-earth attenuation falls with distance everywhere,
// through the crossover window too, in steps much finer than a plotted curve's.
TEST(SmoothEarth, NeverRisesAlongAPath) {
  std::vector<Ground> paths = reference_grounds();
  paths.push_back({1.6, 5000, 100});
  paths.push_back({0.54, 0.1, 1});
  paths.push_back({1.2, 15, 4});
  for (const Ground& g : paths) {
    const SmoothEarthPath path{g.freq, g.sigma, g.epsilon};
    double previous = path.attenuation(0.160934, kdist_metric);
    int rises = 0;
    for (double dist = 0.160934 * 1.003; dist <= 1609.34; dist *= 1.003) {
      const double a = path.attenuation(dist, kdist_metric);
      EXPECT_TRUE(a > 0.0) << g << " at " << dist << " km";
      if (a > previous && ++rises <= 3) {
        ADD_FAILURE() << g << ": " << a << " at " << dist << " km rises above " << previous;
      }
      previous = a;
    }
  }
}

}  // namespace
}  // namespace dunax
