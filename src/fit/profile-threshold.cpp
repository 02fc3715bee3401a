#include "fit/profile-threshold.h"

namespace dunax {

double student_t_one_sigma(double nu) {
  // The terms g_k(z)/nu^k of the expansion at z = 1: (z^3 + z)/4,
  // (5z^5 + 16z^3 + 3z)/96, (3z^7 + 19z^5 + 17z^3 - 15z)/384 and
  // (79z^9 + 776z^7 + 1482z^5 - 1920z^3 - 945z)/92160.
  constexpr double g1 = 0.5, g2 = 0.25, g3 = 0.0625, g4 = -528.0 / 92160.0;
  const double v = 1.0 / nu;
  return 1.0 + v * (g1 + v * (g2 + v * (g3 + v * g4)));
}

double profile_rise(double minimum_sum_squares, int points, int free_parameters) {
  const double nu = points - free_parameters;
  const double t = student_t_one_sigma(nu);
  return t * t * minimum_sum_squares / nu;
}

}  // namespace dunax
