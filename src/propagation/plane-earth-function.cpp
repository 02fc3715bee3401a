#include "propagation/plane-earth-function.h"

#include <cmath>

#include "propagation/finite-complex.h"

namespace dunax {

namespace {

using complex = std::complex<double>;

constexpr double sqrt_pi = 1.7724538509055160273;
constexpr double epsilon = 1e-17;
constexpr int series_term_cap = 400;
constexpr int expansion_term_cap = 200;
constexpr complex i{0.0, 1.0};

// w(z) = e^{-z^2} + Σ_k t_k with t_0 = 2iz/sqrt(pi) and t_k = t_{k-1}·(-z^2)/(k + 1/2).
complex faddeeva_series(complex z) {
  const complex minus_z2 = -z * z;
  complex term = 2.0 * i * z / sqrt_pi;
  complex sum = term;
  for (int k = 1; k < series_term_cap; ++k) {
    term = term * (minus_z2 / (static_cast<double>(k) + 0.5));
    sum += term;
    if (std::abs(term) < epsilon * std::abs(sum)) break;
  }
  return std::exp(minus_z2) + sum;
}

}  // namespace

PlaneEarthFunction plane_earth_series(complex u) {
  // With W = w(-u) and w'(z) = -2z·w(z) + 2i/sqrt(pi):
  //   F' = -i·sqrt(pi)·(1 - 2u^2)·W - 2u,  F'' = -i·sqrt(pi)·(4u^3 - 6u)·W - 4 + 4u^2.
  const complex w = faddeeva_series(-u);
  const complex u2 = u * u;
  return {1.0 - i * sqrt_pi * u * w, -i * sqrt_pi * (1.0 - 2.0 * u2) * w - 2.0 * u,
          -i * sqrt_pi * (4.0 * u2 - 6.0) * u * w - 4.0 + 4.0 * u2};
}

PlaneEarthFunction plane_earth_asymptotic(complex u) {
  // F = -Σ c_k u^{-2k}, F' = Σ 2k·c_k u^{-2k-1}, F'' = -Σ 2k(2k+1)·c_k u^{-2k-2},
  // with c_k = c_{k-1}·(2k - 1)/2 from c_0 = 1.
  const complex inverse = 1.0 / u;
  const complex inverse2 = inverse * inverse;
  PlaneEarthFunction sums{0.0, 0.0, 0.0};
  complex term = 1.0;  // c_k u^{-2k}
  double last = HUGE_VAL;
  for (int k = 1; k < expansion_term_cap; ++k) {
    const double kk = static_cast<double>(k);
    const complex next = term * inverse2 * ((2.0 * kk - 1.0) / 2.0);
    const double size = std::abs(next);
    if (size >= last || size < epsilon) break;
    last = size;
    term = next;
    sums.f -= term;
    sums.df += 2.0 * kk * term * inverse;
    sums.d2f -= 2.0 * kk * (2.0 * kk + 1.0) * term * inverse2;
  }
  return sums;
}

PlaneEarthFunction plane_earth_function(complex u) {
  return std::abs(u) < plane_earth_series_radius ? plane_earth_series(u) : plane_earth_asymptotic(u);
}

}  // namespace dunax
