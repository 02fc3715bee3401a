// The integral equation's cost on a land-sea-land radial at 1 MHz: the solve
// out to 300 km, one distance on the solved path, and a station's 360
// radials of 3 sections with 200 distances each, the coast moving with the
// bearing so that no two radials share a solve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "propagation/integral-equation.h"
#include "propagation/sections.h"

namespace {

using dunax::Earth;
using dunax::Ground;
using dunax::IntegralEquationPath;
using dunax::Sections;

constexpr Ground land{8.0, 15.0};
constexpr Ground sea{5000.0, 80.0};
constexpr double freq = 1.0;
constexpr double reach_km = 300.0;
constexpr double shortest_km = 0.5;
constexpr int curve_points = 200;
constexpr int radials = 360;

const Sections land_sea_land = {{40.0, land}, {120.0, sea}, {dunax::open_end, land}};

double curve_distance(int k) {
  return shortest_km * std::pow(reach_km / shortest_km, static_cast<double>(k) / (curve_points - 1));
}

void solve(benchmark::State& state, Earth earth) {
  std::size_t nodes = 0;
  for (auto _ : state) {
    const IntegralEquationPath path{freq, land_sea_land, earth, reach_km};
    nodes = path.node_count();
    benchmark::DoNotOptimize(nodes);
  }
  state.SetLabel(std::to_string(nodes) + " nodes");
}

// One distance on the solved path, in turn over the curve's distances.
void point(benchmark::State& state, Earth earth) {
  const IntegralEquationPath path{freq, land_sea_land, earth, reach_km};
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.attenuation(curve_distance(k)));
    if (++k == curve_points) k = 0;
  }
}

// The station: on each bearing the coast lies between 20 and 60 km and the
// far shore 60 to 100 km beyond it.
void station(benchmark::State& state, Earth earth) {
  for (auto _ : state) {
    double sum = 0.0;
    for (int r = 0; r < radials; ++r) {
      const double bearing = 2.0 * 3.14159265358979323846 * r / radials;
      const double coast = 40.0 + 20.0 * std::sin(bearing);
      const double far_shore = coast + 80.0 + 20.0 * std::cos(3.0 * bearing);
      const IntegralEquationPath path{
          freq, {{coast, land}, {far_shore, sea}, {dunax::open_end, land}}, earth, reach_km};
      for (int k = 0; k < curve_points; ++k) sum += path.attenuation(curve_distance(k));
    }
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK_CAPTURE(solve, flat, Earth::flat)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(solve, smooth, Earth::smooth)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(point, flat, Earth::flat)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(point, smooth, Earth::smooth)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(station, flat, Earth::flat)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK_CAPTURE(station, smooth, Earth::smooth)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
