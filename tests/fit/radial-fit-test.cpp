#include "fit/radial-fit.h"

#include <gtest/gtest.h>

#include <string>

#include "fit/field-shape.h"
#include "fit/synthetic-radial.h"

namespace dunax {
namespace {

using testing::log_spaced;
using testing::measured_radial;
using testing::TrueRadial;

struct Ground {
  const char* name;
  double sigma, epsilon;
};
constexpr Ground grounds[] = {{"sea", 5000, 80}, {"good", 30, 15}, {"average", 8, 15}, {"poor", 2, 15}};
constexpr double frequencies[] = {0.54, 1.0, 1.6};
constexpr double effective_km = 306.0;  // mV/m at 1 km

// 20 points over the fitted range the radial takes by default; over the
// smooth earth out to 300 km, where a measured radial ends.
std::vector<double> radial_dists(const RadialConstants& c) {
  const DistanceSpan span = default_fitted_span(c, 300.0 / c.kdist);
  return log_spaced(span.from, span.to, 20);
}

std::string case_name(const TrueRadial& r, const char* ground) {
  return std::string(r.constants.earth == Earth::flat ? "flat " : "smooth ") + ground + " " +
         std::to_string(r.constants.freq) + " MHz";
}

TEST(RadialFit, NoiselessRadialsComeBackExactly) {
  for (const Earth earth : {Earth::flat, Earth::smooth})
    for (const Ground& g : grounds)
      for (const double freq : frequencies) {
        const TrueRadial truth{{earth, freq, g.epsilon, kdist_metric}, g.sigma, effective_km};
        const std::vector<MeasuredPoint> points = measured_radial(truth, radial_dists(truth.constants));
        const std::optional<RadialFit> fit = fit_radial(truth.constants, points, {});
        ASSERT_TRUE(fit) << case_name(truth, g.name);
        EXPECT_NEAR(fit->sigma / g.sigma, 1.0, 1e-6) << case_name(truth, g.name);
        EXPECT_NEAR(fit->effective / effective_km, 1.0, 1e-6) << case_name(truth, g.name);
        EXPECT_LT(fit->rms_db, 1e-6) << case_name(truth, g.name);
        EXPECT_FALSE(fit->second_minimum) << case_name(truth, g.name);
        EXPECT_EQ(fit->points_fitted, 20);
      }
}

TEST(RadialFit, InMilesTheEffectiveFieldIsAtOneMile) {
  const TrueRadial truth{{Earth::flat, 1.0, 15, kdist_english}, 8, 190};
  const std::optional<RadialFit> fit = fit_radial(truth.constants, measured_radial(truth, log_spaced(0.7, 45, 12)), {});
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->sigma, 8, 8e-6);
  EXPECT_NEAR(fit->effective, 190, 190e-6);
}

TEST(RadialFit, WithOneValueFixedTheOtherComesBack) {
  const TrueRadial truth{{Earth::flat, 1.0, 15, kdist_metric}, 8, effective_km};
  const std::vector<MeasuredPoint> points = measured_radial(truth, radial_dists(truth.constants));

  const std::optional<RadialFit> with_sigma =
      fit_radial(truth.constants, points, {.sigma = 8, .effective = std::nullopt});
  ASSERT_TRUE(with_sigma);
  EXPECT_EQ(with_sigma->sigma, 8);
  EXPECT_NEAR(with_sigma->effective / effective_km, 1.0, 1e-9);

  const std::optional<RadialFit> with_effective =
      fit_radial(truth.constants, points, {.sigma = std::nullopt, .effective = effective_km});
  ASSERT_TRUE(with_effective);
  EXPECT_NEAR(with_effective->sigma / 8, 1.0, 1e-6);
  EXPECT_EQ(with_effective->effective, effective_km);
}

TEST(RadialFit, AWrongFixedConductivityLeavesItsResidual) {
  const TrueRadial truth{{Earth::flat, 1.0, 15, kdist_metric}, 8, effective_km};
  const std::vector<MeasuredPoint> points = measured_radial(truth, radial_dists(truth.constants));
  const std::optional<RadialFit> fit = fit_radial(truth.constants, points, {.sigma = 30, .effective = std::nullopt});
  ASSERT_TRUE(fit);
  EXPECT_GT(fit->rms_db, 1.0);
  EXPECT_GT(std::abs(fit->max_residual_db), fit->rms_db);
  EXPECT_LT(fit->effective_68.low, fit->effective);
  EXPECT_GT(fit->effective_68.high, fit->effective);
}

// Below the conductivity at which the ground turns from a conductor into a
// dielectric (xx = epsilon: 1.2 mmho/m at 1.4 MHz over epsilon 15) the flat
// earth's curve hardly changes its shape, so that four scattered points are
// matched about as well at the range's lowest conductivity as at a few mmho/m.
TEST(RadialFit, ARivalMinimumWithinATenthOfADecibelIsNamed) {
  const RadialConstants radial{Earth::flat, 1.42476, 15, kdist_metric};
  const std::vector<MeasuredPoint> points{{1.8739, 61.4335}, {2.19227, 56.6064}, {34.3, 0.24361}, {70.2859, 0.0855222}};
  const std::optional<RadialFit> fit = fit_radial(radial, points, {});
  ASSERT_TRUE(fit);
  ASSERT_TRUE(fit->second_minimum);
  EXPECT_GT(std::abs(std::log(*fit->second_minimum / fit->sigma)), std::log(10.0)) << "a decade apart at least";
  // The rival's own fit, its conductivity held: a residual as small, within 0.1 dB.
  const std::optional<RadialFit> rival =
      fit_radial(radial, points, {.sigma = *fit->second_minimum, .effective = std::nullopt});
  ASSERT_TRUE(rival);
  EXPECT_GE(rival->rms_db, fit->rms_db);
  EXPECT_LE(rival->rms_db, fit->rms_db + rival_minimum_db);
  // Between the two the residual rises.
  const double between = std::sqrt(*fit->second_minimum * fit->sigma);
  EXPECT_GT(fit_radial(radial, points, {.sigma = between, .effective = std::nullopt})->rms_db, rival->rms_db);
}

// How often the 68 % intervals hold the truth over seeded noisy radials.
struct Coverage {
  int sigma = 0, effective = 0, open = 0;
};

Coverage coverage(const TrueRadial& truth, int trials, std::uint64_t seed) {
  std::mt19937_64 random{seed};
  const std::vector<double> dists = radial_dists(truth.constants);
  Coverage c;
  for (int t = 0; t < trials; ++t) {
    const std::optional<RadialFit> fit = fit_radial(truth.constants, measured_radial(truth, dists, 0.5, &random), {});
    if (!fit) continue;
    c.sigma += fit->sigma_68.low <= truth.sigma && truth.sigma <= fit->sigma_68.high;
    c.effective += fit->effective_68.low <= truth.effective && truth.effective <= fit->effective_68.high;
    c.open += fit->sigma_68.open_low || fit->sigma_68.open_high;
  }
  return c;
}

// 200 trials: a coverage of 68 % has a standard deviation of 3.3 %, so the
// bounds lie four of them out.
TEST(RadialFit, NoisyRadialsIntervalsHoldTheTruthAboutTwoThirdsOfTheTime) {
  const TrueRadial truth{{Earth::flat, 1.0, 15, kdist_metric}, 8, effective_km};
  const Coverage c = coverage(truth, 200, 36);
  EXPECT_GE(c.sigma, 110);
  EXPECT_LE(c.sigma, 162);
  EXPECT_GE(c.effective, 110);
  EXPECT_LE(c.effective, 162);
  EXPECT_EQ(c.open, 0);
}

TEST(RadialFit, WhereTheConductivityIsBarelyDeterminedTheIntervalIsOpen) {
  const TrueRadial truth{{Earth::flat, 0.54, 15, kdist_metric}, 1000, effective_km};
  const Coverage c = coverage(truth, 40, 7);
  EXPECT_GE(c.open, 24) << c.sigma;
  EXPECT_GE(c.sigma, 20);
}

TEST(RadialFit, AnOpenEndIsTheEndOfTheRange) {
  const TrueRadial truth{{Earth::flat, 0.54, 80, kdist_metric}, 5000, effective_km};
  std::mt19937_64 random{3};
  const std::optional<RadialFit> fit =
      fit_radial(truth.constants, measured_radial(truth, radial_dists(truth.constants), 0.5, &random), {});
  ASSERT_TRUE(fit);
  EXPECT_TRUE(fit->sigma_68.open_high);
  EXPECT_EQ(fit->sigma_68.high, highest_sigma);
  EXPECT_LE(fit->sigma_68.low, fit->sigma);
}

}  // namespace
}  // namespace dunax
