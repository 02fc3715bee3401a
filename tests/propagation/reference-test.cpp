// The attenuation against its exact value |1 + i·sqrt(pi·w)·w(sqrt(w))|,
// w = p·e^{ib}, with Faddeeva's w(z) from libcerf, over the whole input domain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>

#include "domain.h"
#include "exact-attenuation.h"
#include "propagation/attenuation.h"
#include "propagation/path.h"
#include "propagation/stored-pi.h"

namespace dunax {
namespace {

using reference::Regime;

void expect_close(std::complex<double> actual, std::complex<double> expected) {
  EXPECT_LT(std::abs(actual - expected), 1e-13 * std::abs(expected)) << actual << " vs " << expected;
}

// Published values, to trust the yardstick before measuring with it.
TEST(Reference, LibcerfReproducesKnownValues) {
  expect_close(reference::erfc({1.0, 0.0}), {0.15729920705028513066, 0.0});
  expect_close(reference::erfc({-1.0, 0.0}), {1.8427007929497148693, 0.0});
  // w(iy) = erfcx(y).
  expect_close(reference::faddeeva({0.0, 1.0}), {0.42758357615580700442, 0.0});
  expect_close(reference::faddeeva({1.0, 1.0}), {0.30474420525691259246, 0.20821893820283162729});
  // w(x) = e^{-x^2} + (2i/sqrt(pi))·D(x), with Dawson's D(2) = 0.3013403889237919660.
  expect_close(reference::faddeeva({2.0, 0.0}),
               {std::exp(-4.0), 2.0 / std::sqrt(std::numbers::pi) * 0.3013403889237919660});
}

// The exact attenuation uses e^{-w}·erfc(-i·sqrt(w)) = w(sqrt(w)); check it
// against the unscaled form where that does not overflow.
TEST(Reference, FaddeevaFormMatchesComplementaryErrorFunctionForm) {
  const std::complex<double> i{0.0, 1.0};
  for (const double p : {0.01, 1.0, 4.0}) {
    for (const double b : {0.01, 0.8, 1.6}) {
      const std::complex<double> w = std::polar(p, b);
      const std::complex<double> direct =
          1.0 + i * std::sqrt(std::numbers::pi * w) * std::exp(-w) * reference::erfc(-i * std::sqrt(w));
      EXPECT_LT(std::abs(reference::attenuation_function(p, b) - direct), 1e-12) << "p=" << p << " b=" << b;
    }
  }
}

// Below this numerical distance every result is within 0.1 % of the exact
// value, anywhere in the domain (bench/accuracy-map's scan); beyond it the
// stored pi's drift alone exceeds that at the phase pi/2 (see below).
constexpr double accurate_p_limit = 10773.0;
constexpr double accuracy_goal = 1e-3;

// Relative error bounds per regime, set above the maxima measured over the grid
// of the input domain (bench/attenuation-error-table prints them). They are
// regression alarms, tighter than the goal where the method allows.
//   series, both regions:    measured max 1.82e-4 below p = 5 (1.99e-4
//                            anywhere) and 2.24e-4 in the small-phase corner
//                            (truncation at tolerance 0.001)
//   fraction, small phase:   measured max 9.4e-4, at b just above 0.27 near
//                            p = 5: the fraction is still settling there
//   fraction, elsewhere:     measured max 6.5e-6 for p < 20 (convergence) plus
//                            9.28e-8·p·sin b from the stored pi (its 4.6e-8
//                            error is absolute, while |F| falls as 1/(2p)):
//                            at most 1.56e-3 at the domain's p = 16774
double error_bound(Regime regime, double p) {
  switch (regime) {
    case Regime::series:
    case Regime::series_small_phase: return 3e-4;
    case Regime::fraction_small_phase: return accuracy_goal;
    case Regime::fraction: return 1e-5 + 1.0e-7 * p;
  }
  return 0.0;
}

TEST(Reference, AttenuationOverTheInputDomain) {
  std::map<Regime, int> points;
  int failures = 0;
  const auto report = [&failures](const reference::DomainPoint& d, const char* what) {
    if (++failures <= 10) {
      ADD_FAILURE() << what << " at freq=" << d.freq << " sigma=" << d.sigma << " epsilon=" << d.epsilon
                    << " dist=" << d.dist << " kdist=" << d.kdist << " p=" << d.path.p << " b=" << d.path.b;
    }
  };
  for (const reference::DomainPoint& d : reference::domain_grid()) {
    const double p = d.path.p;
    const double b = d.path.b;
    const Regime regime = reference::regime_of(p, b);
    ++points[regime];
    if (regime == Regime::series || regime == Regime::series_small_phase) {
      // No result here would be message 7 on an ordinary row.
      const Attenuation series = flat_earth_series(p, b);
      if (series.value == 0.0) report(d, "series gave no result");
      if (regime == Regime::series && series.terms > 30) report(d, "series needed more than 30 terms");
    }
    const double a = flat_earth(p, b).value_or(0.0);
    if (!(a > 0.0 && a <= 1.0)) report(d, "attenuation not in (0, 1]");
    const double exact = reference::exact_attenuation(p, b);
    const double error = std::fabs(a - exact) / exact;
    if (!(error <= error_bound(regime, p))) report(d, "relative error above its bound");
    if (p < accurate_p_limit && !(error <= accuracy_goal)) report(d, "relative error above 0.1 %");
  }
  EXPECT_EQ(failures, 0);
  // Each regime is really visited by the grid.
  for (const Regime regime : reference::all_regimes) {
    EXPECT_GT(points[regime], 1000) << reference::regime_name(regime);
  }
}

// Between the grid's points: a dense sweep of the small-phase corner and the
// band of phases above it, where the means change and the continued fraction
// converges slowest.
TEST(Reference, WithinTheGoalAroundTheSmallPhaseCorner) {
  int failures = 0;
  double worst = 0.0;
  for (int i = 0; i <= 60; ++i) {
    const double b = 1.1e-5 * std::pow(0.6 / 1.1e-5, i / 60.0);
    for (double p = 4.9; p <= 20.0; p += 0.01) {
      const double exact = reference::exact_attenuation(p, b);
      const double error = std::fabs(flat_earth(p, b).value_or(0.0) - exact) / exact;
      worst = std::max(worst, error);
      if (!(error <= accuracy_goal) && ++failures <= 10) {
        ADD_FAILURE() << "relative error " << error << " at p=" << p << " b=" << b;
      }
    }
  }
  EXPECT_EQ(failures, 0) << "largest error " << worst;
}

// Rows at small phase just above p = 5 (mode G, metric, 306 mV/m at 1 km),
// where the 48-level continued fraction alone is plainly wrong: each within
// 0.1 % of the exact field.
struct WrongOnceRow {
  const char* name;
  double freq, sigma, epsilon, km;
  double exact_field;  // mV/m, from the exact attenuation
};

void PrintTo(const WrongOnceRow& row, std::ostream* os) { *os << row.name; }

class WrongOnce : public ::testing::TestWithParam<WrongOnceRow> {};

TEST_P(WrongOnce, FieldWithinAThousandthOfTheExactField) {
  const WrongOnceRow& row = GetParam();
  const double eff_fld = 306.0;
  const PathParameters path = path_parameters(row.freq, row.sigma, row.epsilon, row.km, kdist_metric);
  const double exact = eff_fld * reference::exact_attenuation(path.p, path.b) / row.km;
  EXPECT_NEAR(exact, row.exact_field, 5e-5) << "the yardstick itself";
  const std::optional<double> field = field_from_effective(flat_earth(path.p, path.b).value_or(0.0), eff_fld, row.km);
  ASSERT_TRUE(field.has_value());
  EXPECT_LE(std::fabs(*field - exact) / exact, accuracy_goal) << *field << " vs " << exact;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, WrongOnce, ::testing::Values(
    // the continued fraction: 0.7133, 11.4 % low
    WrongOnceRow{"OneMegahertzDielectricOne", 1.0, 5.284, 1.0, 50.89, 0.8047},
    // the continued fraction: 0.6406, 4.0 % low; inside the flat-earth
    // distance (69.9 km)
    WrongOnceRow{"InsideTheFlatEarthDistance", 1.5, 15.59, 10.0, 64.07, 0.6671},
    // either side of p = 5, where the series below and the continued
    // fraction above would make the field rise from 0.6682 to 0.6754
    WrongOnceRow{"JustBelowNumericalDistanceFive", 1.0, 8.0, 15.0, 68.99, 0.6682},
    WrongOnceRow{"JustAboveNumericalDistanceFive", 1.0, 8.0, 15.0, 69.01, 0.6677},
    // p = 5.0005, b = 0.270, where the continued fraction takes over at its
    // least settled: 1.4963, 0.0943 % high
    WrongOnceRow{"WhereTheContinuedFractionTakesOver", 1.0, 3.2182, 15.0, 28.6214, 1.4949}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// The bounds that doc/accuracy.md gives for the whole domain, at the worst
// rows that bench/accuracy-map's scan found off the grid (the rows of
// doc/accuracy-anywhere.md): each row's error
// lies within the bound and within one unit of its last digit, so that a
// bound set too high, or a worse result, shows here. For the nearest
// distance with an error above 0.1 %, a row either side of it over the
// ground that reaches it first (2 MHz, 0.11128 mmho/m, so that the
// conductivity parameter is 1 and b = pi/2, dielectric constant 1).
struct WorstRow {
  const char* name;
  double freq, sigma, epsilon, dist, kdist;
  double above, at_most;  // the error lies in (above, at_most]
};

void PrintTo(const WorstRow& row, std::ostream* os) { *os << row.name; }

class AtTheWorstRowFound : public ::testing::TestWithParam<WorstRow> {};

TEST_P(AtTheWorstRowFound, ErrorReachesItsDocumentedBound) {
  const WorstRow& row = GetParam();
  const PathParameters path = path_parameters(row.freq, row.sigma, row.epsilon, row.dist, row.kdist);
  const double exact = reference::exact_attenuation(path.p, path.b);
  const double error = std::fabs(flat_earth(path.p, path.b).value_or(0.0) - exact) / exact;
  EXPECT_GT(error, row.above) << "p=" << path.p << " b=" << path.b;
  EXPECT_LE(error, row.at_most) << "p=" << path.p << " b=" << path.b;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, AtTheWorstRowFound, ::testing::Values(
    // at most 0.157 %, at the largest p, 16,870
    WorstRow{"Anywhere", 2.0, 0.11127, 1.0, 1000.0, kdist_english, 1.56e-3, 1.57e-3},
    // below p = 10,000 at most 0.0945 %, at p = 5 and b = 0.27
    WorstRow{"BelowNumericalDistanceTenThousand", 1.06226, 14.0581, 64.8272, 110.819, kdist_metric, 9.44e-4, 9.45e-4},
    // the series below p = 5 to 0.02 %
    WorstRow{"SeriesBelowNumericalDistanceFive", 0.63903, 0.1002, 1.70865, 2.65736, kdist_metric, 1.99e-4, 2e-4},
    // the series at small phase to 0.0225 %
    WorstRow{"SeriesAtSmallPhase", 0.51846, 2.05704, 4.31598, 97.5953, kdist_english, 2.24e-4, 2.25e-4},
    // an error above 0.1 % only beyond 1027 km (638 mi)
    WorstRow{"At1027Kilometres", 2.0, 0.11128, 1.0, 1027.0, kdist_metric, 0.999e-3, 1e-3},
    WorstRow{"At1028Kilometres", 2.0, 0.11128, 1.0, 1028.0, kdist_metric, 1e-3, 1.001e-3},
    WorstRow{"At638Miles", 2.0, 0.11128, 1.0, 638.0, kdist_english, 0.999e-3, 1e-3},
    WorstRow{"At639Miles", 2.0, 0.11128, 1.0, 639.0, kdist_english, 1e-3, 1.001e-3}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// Within 0.1 % below p = 10,773, past it beyond: at the phase pi/2, where the
// stored pi's error is largest.
TEST(Reference, TenthPassedAtTheDocumentedNumericalDistance) {
  const double b = std::numbers::pi / 2.0;
  for (const auto& [p, within] : {std::pair{accurate_p_limit, true}, std::pair{accurate_p_limit + 1.0, false}}) {
    const double exact = reference::exact_attenuation(p, b);
    EXPECT_EQ(std::fabs(flat_earth(p, b).value_or(0.0) - exact) / exact <= accuracy_goal, within) << "p=" << p;
  }
}

// Far out the result is the stored pi's, not the exact function's: the
// 4.6e-8 by which 3.1415927 exceeds pi moves F by an absolute amount while |F|
// falls as 1/(2p), so the relative error is close to 2p·(3.1415927 - pi)·sin b.
TEST(Reference, FarFractionCarriesTheStoredPiError) {
  const double stored_pi_excess = stored_pi - std::numbers::pi;
  for (const double p : {1000.0, 16774.0}) {
    for (const double b : {0.5, 1.0, 1.677}) {
      const double exact = reference::exact_attenuation(p, b);
      const double error = std::fabs(flat_earth(p, b).value_or(0.0) - exact) / exact;
      EXPECT_NEAR(error / (2.0 * p * stored_pi_excess * std::sin(b)), 1.0, 0.01) << "p=" << p << " b=" << b;
    }
  }
}

// The jump where flat_earth changes its means, relative to the exact value.
double jump(double before, double after, double exact) { return std::fabs(after - before) / exact; }

// No step larger than 0.1 % at any switch between the series and the continued
// fraction: at p = 5 from the corner's phase up, at the corner's p = 12.2 and
// along its phase b = 0.27.
TEST(Reference, NoStepAtAnySwitch) {
  const double below_5 = std::nextafter(series_limit, 0.0);
  for (double b = small_phase_limit; b <= 1.68; b += 0.001) {
    EXPECT_LT(jump(flat_earth(below_5, b).value_or(0.0), flat_earth(series_limit, b).value_or(0.0),
                   reference::exact_attenuation(series_limit, b)),
              accuracy_goal)
        << "at p = 5, b=" << b;
  }
  const double corner_p = small_phase_series_limit;
  const double below_corner_p = std::nextafter(corner_p, 0.0);
  for (int i = 0; i <= 1000; ++i) {
    const double b = 1.1e-5 * std::pow(small_phase_limit / 1.1e-5, i / 1000.0);
    EXPECT_LT(jump(flat_earth(below_corner_p, b).value_or(0.0), flat_earth(corner_p, b).value_or(0.0),
                   reference::exact_attenuation(corner_p, b)),
              accuracy_goal)
        << "at p = " << corner_p << ", b=" << b;
  }
  const double below_corner_b = std::nextafter(small_phase_limit, 0.0);
  for (double p = series_limit; p < corner_p; p += 0.001) {
    EXPECT_LT(jump(flat_earth(p, below_corner_b).value_or(0.0), flat_earth(p, small_phase_limit).value_or(0.0),
                   reference::exact_attenuation(p, small_phase_limit)),
              accuracy_goal)
        << "at b = " << small_phase_limit << ", p=" << p;
  }
}

// At small phase the series goes on past p = 5: no step there, where the
// unsettled continued fraction would jump by up to 2 % (b = 0.038).
TEST(Reference, NoStepAtFiveAtSmallPhase) {
  const double below = std::nextafter(series_limit, 0.0);
  for (const double b : {1.1e-5, 0.0377, 0.05, 0.1, 0.2}) {
    EXPECT_LT(jump(flat_earth(below, b).value_or(0.0), flat_earth(series_limit, b).value_or(0.0),
                   reference::exact_attenuation(series_limit, b)),
              1e-6)
        << "b=" << b;
  }
}

}  // namespace
}  // namespace dunax
