// A 50-point radial's fit over each earth, beside a plain grid search of the
// profile over ln sigma at a given relative step. The fit finds sigma to 1e-6;
// a plain grid that fine over 0.1..5000 mmho/m takes ln(50000)/1e-6, 10.8
// million profiles, so the grid is timed at coarser steps and its time at
// 1e-6 is its time per profile times that count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "fit/radial-fit.h"
#include "fit/sigma-profile.h"
#include "fit/synthetic-radial.h"

namespace {

using dunax::testing::TrueRadial;

TrueRadial average_land(dunax::Earth earth) { return {{earth, 1.0, 15, dunax::kdist_metric}, 8, 306}; }

std::vector<dunax::MeasuredPoint> noisy_radial(const TrueRadial& truth) {
  std::mt19937_64 random{50};
  const double to = truth.constants.earth == dunax::Earth::flat ? 80.0 : 300.0;
  return dunax::testing::measured_radial(truth, dunax::testing::log_spaced(1.0, to, 50), 0.5, &random);
}

void fit(benchmark::State& state, dunax::Earth earth) {
  const TrueRadial truth = average_land(earth);
  const std::vector<dunax::MeasuredPoint> points = noisy_radial(truth);
  for (auto _ : state) benchmark::DoNotOptimize(dunax::fit_radial(truth.constants, points, {}));
}

// The least of the profile on a plain grid of relative step state.range(0)
// parts in a million.
void plain_grid(benchmark::State& state, dunax::Earth earth) {
  const TrueRadial truth = average_land(earth);
  const std::vector<dunax::MeasuredPoint> points = noisy_radial(truth);
  const dunax::SigmaProfile profile{truth.constants, points, std::nullopt};
  const double step = std::log1p(static_cast<double>(state.range(0)) * 1e-6);
  const double low = std::log(dunax::lowest_sigma), high = std::log(dunax::highest_sigma);
  std::int64_t profiles = 0;
  for (auto _ : state) {
    double best_x = low, best_s = INFINITY;
    for (double x = low; x <= high; x += step, ++profiles) {
      const double s = profile.at(x).sum_squares;
      if (s < best_s) best_s = s, best_x = x;
    }
    benchmark::DoNotOptimize(best_x);
  }
  state.counters["profiles"] = benchmark::Counter(static_cast<double>(profiles), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(fit, flat, dunax::Earth::flat)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, smooth, dunax::Earth::smooth)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plain_grid, flat, dunax::Earth::flat)->Arg(10000)->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plain_grid, smooth, dunax::Earth::smooth)->Arg(10000)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
