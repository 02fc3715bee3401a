// The complex Airy functions and the complex plane-earth function against
// mpmath, at points on both sides of each switch between their methods.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "csv-rows.h"
#include "propagation/airy.h"
#include "propagation/attenuation.h"
#include "propagation/path.h"
#include "propagation/plane-earth-function.h"
#include "smooth-earth-data.h"

namespace dunax {
namespace {

using complex = std::complex<double>;

double relative_error(complex actual, complex expected) { return std::abs(actual - expected) / std::abs(expected); }

// The worst error measured for each method where it is used, with room.
constexpr double airy_bound = 3e-8;

// Each method is held to the bound on its own side of the switch that z is
// near, and the chosen one everywhere.
TEST(AiryFunctions, MatchMpmathOnBothSidesOfEverySwitch) {
  const auto rows = testing::csv_rows(airy_values_csv);
  ASSERT_GE(rows.size(), 40u);
  for (const auto& row : rows) {
    const complex z{row[0], row[1]};
    const complex ai{row[2], row[3]}, ai_prime{row[4], row[5]};
    const bool oscillating = std::fabs(std::arg(z)) > airy_oscillating_angle;
    const double radius = oscillating ? airy_oscillating_radius : airy_decaying_radius;
    const AiryValues chosen = airy(z);
    EXPECT_LT(relative_error(chosen.ai, ai), airy_bound) << "Ai at " << z;
    EXPECT_LT(relative_error(chosen.ai_prime, ai_prime), airy_bound) << "Ai' at " << z;
    const AiryValues own_side = std::abs(z) < radius ? airy_series(z) : airy_asymptotic(z);
    EXPECT_EQ(own_side.ai, chosen.ai) << z;
    // Just across the radius the other method is still close: the switch
    // lies where the two meet, not where one of them has already failed.
    if (std::fabs(std::abs(z) / radius - 1.0) < 0.05) {
      const AiryValues other = std::abs(z) < radius ? airy_asymptotic(z) : airy_series(z);
      EXPECT_LT(relative_error(other.ai, ai), 10 * airy_bound) << "other method at " << z;
    }
  }
}

// Ai'' = z·Ai ties the two parts together; a slip in one series' recurrence
// shows here between points where the table has no value.
TEST(AiryFunctions, SatisfyTheAiryEquation) {
  for (const double r : {1.0, 4.0, 6.0, 8.0, 20.0}) {
    for (const double angle : {0.0, 1.0, 2.0, 2.5, 3.1}) {
      const complex z = std::polar(r, angle);
      const double h = 1e-4;
      const complex second = (airy(z + h).ai_prime - airy(z - h).ai_prime) / (2 * h);
      EXPECT_LT(relative_error(second, z * airy(z).ai), 1e-6) << z;
    }
  }
}

TEST(PlaneEarthFunction, MatchesMpmathOnBothSidesOfItsSwitch) {
  const auto rows = testing::csv_rows(plane_earth_values_csv);
  ASSERT_GE(rows.size(), 16u);
  for (const auto& row : rows) {
    const complex u{row[0], row[1]};
    const PlaneEarthFunction f = plane_earth_function(u);
    EXPECT_LT(relative_error(f.f, {row[2], row[3]}), 3e-6) << "F at " << u;
    EXPECT_LT(relative_error(f.df, {row[4], row[5]}), 5e-5) << "F' at " << u;
    EXPECT_LT(relative_error(f.d2f, {row[6], row[7]}), 5e-4) << "F'' at " << u;
  }
}

// Its modulus is the flat-earth attenuation at u = sqrt(p)·e^{-ib/2}, within
// what flat_earth's own series and fraction allow.
TEST(PlaneEarthFunction, ModulusIsTheFlatEarthAttenuation) {
  for (const double p : {0.01, 0.5, 3.0, 8.0, 18.0, 30.0, 200.0, 5000.0}) {
    for (const double b : {0.0, 0.1, 0.5, 1.0, 1.5}) {
      const double flat = flat_earth(p, b).value_or(0.0);
      const double complex_form = std::abs(plane_earth_function(std::polar(std::sqrt(p), -b / 2)).f);
      EXPECT_NEAR(complex_form / flat, 1.0, 1.6e-3) << "p=" << p << " b=" << b;
    }
  }
}

}  // namespace
}  // namespace dunax
