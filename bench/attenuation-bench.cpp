// flat_earth per call in each regime, beside the exact evaluation through
// libcerf on the same arguments. The arguments are points of the input domain
// grid that fall in the regime, taken in turn.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "domain.h"
#include "exact-attenuation.h"
#include "propagation/attenuation.h"

namespace {

using dunax::reference::Regime;

struct Argument {
  double p;
  double b;
};

// Up to 1024 points of the regime, spread over the whole grid.
const std::vector<Argument>& arguments(Regime regime) {
  static const auto by_regime = [] {
    std::vector<std::vector<Argument>> all(std::size(dunax::reference::all_regimes));
    for (const auto& d : dunax::reference::domain_grid()) {
      all[static_cast<std::size_t>(dunax::reference::regime_of(d.path.p, d.path.b))].push_back({d.path.p, d.path.b});
    }
    for (auto& args : all) {
      const std::size_t step = args.size() / 1024 + 1;
      std::vector<Argument> spread;
      for (std::size_t i = 0; i < args.size(); i += step) spread.push_back(args[i]);
      args = spread;
    }
    return all;
  }();
  return by_regime[static_cast<std::size_t>(regime)];
}

template <auto Evaluate>
void run(benchmark::State& state, Regime regime) {
  const std::vector<Argument>& args = arguments(regime);
  std::size_t i = 0;
  for (auto _ : state) {
    const Argument& arg = args[i];
    benchmark::DoNotOptimize(Evaluate(arg.p, arg.b));
    if (++i == args.size()) i = 0;
  }
  state.SetLabel(std::to_string(args.size()) + " arguments");
}

void register_all() {
  for (const Regime regime : dunax::reference::all_regimes) {
    const std::string name = dunax::reference::regime_name(regime);
    benchmark::RegisterBenchmark(("flat_earth/" + name).c_str(), run<dunax::flat_earth>, regime);
    benchmark::RegisterBenchmark(("exact/" + name).c_str(), run<dunax::reference::exact_attenuation>, regime);
  }
}

}  // namespace

int main(int argc, char** argv) {
  register_all();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
