// The attenuation against its exact value |1 + i·sqrt(pi·w)·w(sqrt(w))|,
// w = p·e^{ib}, with Faddeeva's w(z) from libcerf, over the whole input domain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>

#include "domain.h"
#include "exact-attenuation.h"
#include "propagation/attenuation.h"
#include "propagation/stored-pi.h"

namespace dunax {
namespace {

using reference::Regime;

void expect_close(std::complex<double> actual, std::complex<double> expected) {
  EXPECT_LT(std::abs(actual - expected), 1e-13 * std::abs(expected))
      << actual << " vs " << expected;
}

// Published values, to trust the yardstick before measuring with it.
TEST(Reference, LibcerfReproducesKnownValues) {
  expect_close(reference::erfc({1.0, 0.0}), {0.15729920705028513066, 0.0});
  expect_close(reference::erfc({-1.0, 0.0}), {1.8427007929497148693, 0.0});
  // w(iy) = erfcx(y).
  expect_close(reference::faddeeva({0.0, 1.0}), {0.42758357615580700442, 0.0});
  expect_close(reference::faddeeva({1.0, 1.0}),
               {0.30474420525691259246, 0.20821893820283162729});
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
      EXPECT_LT(std::abs(reference::attenuation_function(p, b) - direct), 1e-12)
          << "p=" << p << " b=" << b;
    }
  }
}

// Relative error bounds per regime, set above the maxima measured over the grid
// of the input domain (bench/attenuation-error-table prints them). They are
// regression alarms, not accuracy targets: the method's error is its own.
//   series:                  measured max 1.82e-4 (truncation at tolerance 0.001)
//   fraction, small phase:   measured max 0.251, at p = 5.9, b = 5.6e-4: the 48
//                            levels fall short near the imaginary axis
//   fraction, elsewhere:     measured max 6.5e-6 for p < 20 (convergence) plus
//                            9.28e-8·p·sin b from the stored pi (its 4.6e-8
//                            error is absolute, while |F| falls as 1/(2p)):
//                            at most 1.56e-3 at the domain's p = 16774
double error_bound(Regime regime, double p) {
  switch (regime) {
    case Regime::series:
      return 3e-4;
    case Regime::fraction_small_phase:
      return 0.3;
    case Regime::fraction:
      return 1e-5 + 1.0e-7 * p;
  }
  return 0.0;
}

TEST(Reference, AttenuationOverTheInputDomain) {
  std::map<Regime, int> points;
  int failures = 0;
  const auto report = [&failures](const reference::DomainPoint& d, const char* what) {
    if (++failures <= 10) {
      ADD_FAILURE() << what << " at freq=" << d.freq << " sigma=" << d.sigma
                    << " epsilon=" << d.epsilon << " dist=" << d.dist << " kdist=" << d.kdist
                    << " p=" << d.path.p << " b=" << d.path.b;
    }
  };
  for (const reference::DomainPoint& d : reference::domain_grid()) {
    const double p = d.path.p;
    const double b = d.path.b;
    const Regime regime = reference::regime_of(p, b);
    ++points[regime];
    if (regime == Regime::series) {
      const Attenuation series = flat_earth_series(p, b);
      if (series.value == 0.0) report(d, "series gave no result");
      if (series.terms > 30) report(d, "series needed more than 30 terms");
    }
    const double a = flat_earth(p, b);
    if (!(a > 0.0 && a <= 1.0)) report(d, "attenuation not in (0, 1]");
    const double exact = reference::exact_attenuation(p, b);
    if (!(std::fabs(a - exact) / exact <= error_bound(regime, p))) {
      report(d, "relative error above its bound");
    }
  }
  EXPECT_EQ(failures, 0);
  // Each regime is really visited by the grid.
  for (const Regime regime : reference::all_regimes) {
    EXPECT_GT(points[regime], 1000) << reference::regime_name(regime);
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
      const double error = std::fabs(flat_earth(p, b) - exact) / exact;
      EXPECT_NEAR(error / (2.0 * p * stored_pi_excess * std::sin(b)), 1.0, 0.01)
          << "p=" << p << " b=" << b;
    }
  }
}

// From b = 0.5 up the two regimes meet at p = 5 within 0.02%.
TEST(Reference, RegimesMeetAtFiveFromHalfARadianUp) {
  const double below = std::nextafter(5.0, 0.0);
  for (double b = 0.5; b <= 1.68; b += 0.01) {
    const double jump = std::fabs(flat_earth(5.0, b) - flat_earth(below, b));
    EXPECT_LT(jump / reference::exact_attenuation(5.0, b), 2e-4) << "b=" << b;
  }
}

}  // namespace
}  // namespace dunax
