#include "fit/profile-threshold.h"

#include <gtest/gtest.h>

namespace dunax {
namespace {

// Student's t at 68.27 % two-sided, from its incomplete beta function (mpmath).
struct Quantile {
  double nu, t, tolerance;
};

TEST(StudentT, OneSigmaQuantileAgainstTheIncompleteBeta) {
  for (const Quantile& q :
       {Quantile{1, 1.83733720, 0.031}, Quantile{2, 1.32127737, 0.002}, Quantile{3, 1.19688135, 3e-4},
        Quantile{5, 1.11050658, 1e-4}, Quantile{18, 1.02856007, 1e-5}, Quantile{100, 1.00502506, 1e-6}})
    EXPECT_NEAR(student_t_one_sigma(q.nu), q.t, q.tolerance) << "nu " << q.nu;
}

TEST(ProfileRise, IsTheSquaredQuantileTimesTheResidualVariance) {
  // 20 points, two free: nu = 18, s^2 = 9/18.
  EXPECT_NEAR(profile_rise(9.0, 20, 2), 1.02856007 * 1.02856007 * 0.5, 1e-6);
  EXPECT_EQ(profile_rise(0.0, 20, 2), 0.0);
}

}  // namespace
}  // namespace dunax
