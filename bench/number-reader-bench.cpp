// The number reader per text: a cell's few characters, and fields of a
// thousand digits and more, as a CSV may hold, all in the double's range.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "numbers/number-reader.h"

namespace {

std::string digits_field(std::int64_t count) {
  std::mt19937_64 random(1);
  std::string text = "0.";
  for (std::int64_t i = 0; i < count; ++i) text += static_cast<char>('1' + random() % 9);
  return text + "e5";
}

void cell(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(dunax::atof("1609.34"));
}
BENCHMARK(cell);

void long_field(benchmark::State& state) {
  const std::string text = digits_field(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(dunax::atof(text.c_str()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(long_field)->Arg(20)->Arg(800)->Arg(4000)->Arg(1000000);

}  // namespace

BENCHMARK_MAIN();
