// How often a fit's 68 % intervals hold the true conductivity and effective
// field over seeded radials of 20 points with 0.5 dB of noise, and how often
// the conductivity's interval is open, for each case below.
//     fit_coverage [TRIALS]    (200 unless given)
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "fit/field-shape.h"
#include "fit/radial-fit.h"
#include "fit/synthetic-radial.h"

namespace {

using dunax::testing::TrueRadial;

struct Case {
  const char* name;
  TrueRadial truth;
};

void measure(const Case& c, int trials) {
  std::mt19937_64 random{2027};
  const dunax::DistanceSpan span = dunax::default_fitted_span(c.truth.constants, 300.0);
  const std::vector<double> dists = dunax::testing::log_spaced(span.from, span.to, 20);
  int sigma_in = 0, effective_in = 0, open = 0;
  double width = 0.0;
  for (int t = 0; t < trials; ++t) {
    const auto points = dunax::testing::measured_radial(c.truth, dists, 0.5, &random);
    const std::optional<dunax::RadialFit> fit = dunax::fit_radial(c.truth.constants, points, {});
    if (!fit) continue;
    sigma_in += fit->sigma_68.low <= c.truth.sigma && c.truth.sigma <= fit->sigma_68.high;
    effective_in += fit->effective_68.low <= c.truth.effective && c.truth.effective <= fit->effective_68.high;
    open += fit->sigma_68.open_low || fit->sigma_68.open_high;
    width += fit->sigma_68.high / fit->sigma_68.low;
  }
  std::printf("%-34s sigma %5.1f %%  effective %5.1f %%  open %5.1f %%  mean high/low %.3g\n", c.name,
              100.0 * sigma_in / trials, 100.0 * effective_in / trials, 100.0 * open / trials, width / trials);
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argc > 1 ? std::atoi(argv[1]) : 200;
  using dunax::Earth;
  const Case cases[] = {
      {"flat 1 MHz 8 mmho/m", {{Earth::flat, 1.0, 15, 1.0}, 8, 306}},
      {"flat 0.54 MHz 30 mmho/m", {{Earth::flat, 0.54, 15, 1.0}, 30, 306}},
      {"flat 1.6 MHz 2 mmho/m", {{Earth::flat, 1.6, 15, 1.0}, 2, 306}},
      {"flat 0.54 MHz 1000 mmho/m", {{Earth::flat, 0.54, 15, 1.0}, 1000, 306}},
      {"flat 0.54 MHz sea 5000 mmho/m", {{Earth::flat, 0.54, 80, 1.0}, 5000, 306}},
      {"smooth 1 MHz 8 mmho/m", {{Earth::smooth, 1.0, 15, 1.0}, 8, 306}},
      {"smooth 0.54 MHz 30 mmho/m", {{Earth::smooth, 0.54, 15, 1.0}, 30, 306}},
  };
  std::printf("%d trials each, 20 points over the default range (smooth: to 300 km), 0.5 dB of noise\n", trials);
  for (const Case& c : cases) measure(c, trials);
}
