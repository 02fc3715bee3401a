// A mixed path's cost beside one ground's: making the path of three sections
// (the equivalent distances at its two boundaries) on smooth-earth paths
// already made, its field at one distance by both methods, and one ground's
// attenuation at that distance, over both earths.
#include <benchmark/benchmark.h>

#include "propagation/mixed-path.h"
#include "propagation/smooth-earth.h"

namespace {

using dunax::Earth;
using dunax::Ground;

constexpr double freq = 1.0;
constexpr Ground land{3, 22}, sea{5000, 80};
const dunax::Sections land_sea_land = {{40, land}, {120, sea}, {dunax::open_end, land}};
constexpr double at_km = 150;

const dunax::SmoothEarthPath& path_of(double, Ground g) {
  static const dunax::SmoothEarthPath land_path{freq, land.sigma, land.epsilon};
  static const dunax::SmoothEarthPath sea_path{freq, sea.sigma, sea.epsilon};
  return g.sigma == land.sigma ? land_path : sea_path;
}

void make_path(benchmark::State& state, Earth earth) {
  for (auto _ : state) {
    const dunax::MixedPath p(freq, land_sea_land, earth, path_of);
    benchmark::DoNotOptimize(p.equivalent_distances().data());
  }
}

void field_at(benchmark::State& state, Earth earth) {
  const dunax::MixedPath p(freq, land_sea_land, earth, path_of);
  for (auto _ : state) benchmark::DoNotOptimize(p.at(at_km));
}

void one_ground(benchmark::State& state, Earth earth) {
  const dunax::GroundCurve curve =
      earth == Earth::flat ? dunax::GroundCurve(freq, land) : dunax::GroundCurve(path_of(freq, land));
  for (auto _ : state) benchmark::DoNotOptimize(curve.attenuation(at_km));
}

BENCHMARK_CAPTURE(make_path, flat, Earth::flat);
BENCHMARK_CAPTURE(make_path, smooth, Earth::smooth);
BENCHMARK_CAPTURE(field_at, flat, Earth::flat);
BENCHMARK_CAPTURE(field_at, smooth, Earth::smooth);
BENCHMARK_CAPTURE(one_ground, flat, Earth::flat);
BENCHMARK_CAPTURE(one_ground, smooth, Earth::smooth);

}  // namespace

BENCHMARK_MAIN();
