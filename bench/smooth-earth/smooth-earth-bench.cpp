// The smooth earth's cost: finding a ground's roots, one distance on a path
// already made, a 200-point curve as the page plots it (from the shortest to
// the longest distance DUNAX takes), and the parts the roots cost is made of.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <string>

#include "propagation/airy.h"
#include "propagation/path.h"
#include "propagation/smooth-earth-roots.h"
#include "propagation/smooth-earth.h"

namespace {

struct Ground {
  const char* name;
  double freq, sigma, epsilon;
};

// From sea water, whose roots hardly move from the zeros of Ai', to poor
// ground at 2 MHz, whose roots travel farthest.
constexpr Ground grounds[] = {
    {"sea_1MHz", 1.0, 5000, 80},
    {"land_1MHz", 1.0, 8, 15},
    {"poor_0.5MHz", 0.5, 0.1, 1},
    {"poor_2MHz", 2.0, 0.1, 4},
};

constexpr double shortest_km = 0.160934;
constexpr double longest_km = 1609.34;
constexpr int curve_points = 200;

void path(benchmark::State& state, Ground g) {
  std::size_t roots = 0;
  for (auto _ : state) {
    const dunax::SmoothEarthPath p{g.freq, g.sigma, g.epsilon};
    roots = p.roots().size();
    benchmark::DoNotOptimize(roots);
  }
  state.SetLabel(std::to_string(roots) + " roots");
}

// One distance on a made path, in turn over the curve's distances.
void point(benchmark::State& state, Ground g) {
  const dunax::SmoothEarthPath p{g.freq, g.sigma, g.epsilon};
  const double ratio = std::pow(longest_km / shortest_km, 1.0 / (curve_points - 1));
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p.attenuation(shortest_km * std::pow(ratio, k), dunax::kdist_metric));
    if (++k == curve_points) k = 0;
  }
}

// The page's curve: the path made, then 200 distances.
void curve(benchmark::State& state, Ground g) {
  const double ratio = std::pow(longest_km / shortest_km, 1.0 / (curve_points - 1));
  for (auto _ : state) {
    const dunax::SmoothEarthPath p{g.freq, g.sigma, g.epsilon};
    double dist = shortest_km;
    for (int k = 0; k < curve_points; ++k, dist *= ratio) {
      benchmark::DoNotOptimize(p.attenuation(dist, dunax::kdist_metric));
    }
  }
}

// The parts: one root (the first travels farthest, the 60th hardly), and one
// Airy evaluation by each method.
void root(benchmark::State& state, Ground g, int s) {
  const dunax::SmoothEarthPath p{g.freq, g.sigma, g.epsilon};
  for (auto _ : state) benchmark::DoNotOptimize(dunax::smooth_earth_root(s, p.q()));
}

void airy(benchmark::State& state, std::complex<double> z) {
  for (auto _ : state) benchmark::DoNotOptimize(dunax::airy(z));
}

void register_all() {
  for (const Ground& g : grounds) {
    const std::string name = g.name;
    benchmark::RegisterBenchmark(("path/" + name).c_str(), path, g)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("point/" + name).c_str(), point, g)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("curve200/" + name).c_str(), curve, g)->Unit(benchmark::kMillisecond);
    for (const int s : {1, 10, 60}) {
      benchmark::RegisterBenchmark(("root" + std::to_string(s) + "/" + name).c_str(), root, g, s)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::RegisterBenchmark("airy/series_on_negative_axis", airy, std::complex<double>{-5.0, -0.5});
  benchmark::RegisterBenchmark("airy/oscillating_expansion", airy, std::complex<double>{-30.0, -0.5});
}

}  // namespace

int main(int argc, char** argv) {
  register_all();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
