// Plane-earth ground-wave attenuation of the Sommerfeld-Norton method.
//
// With the complex numerical distance w = p·e^{ib} the attenuation function is
//
//     F(w) = 1 + i·sqrt(pi·w)·e^{-w}·erfc(-i·sqrt(w)),
//
// and the factor that reduces the inverse-distance field is |F(w)|: close to 1
// for small p and close to 1/(2p) for large p. It is evaluated by a power
// series below p = 5 and by a continued fraction from p = 5 up.
#pragma once

#include <optional>

namespace dunax {

// The numerical distance from which the continued fraction is used.
inline constexpr double series_limit = 5.0;

// The result of the power series with the number of terms it added.
struct Attenuation {
  double value;  // |F|, or 0.0 when the series did not settle within the cap
  int terms;     // the term number at which it settled (the cap when it did not)
};

// The most terms the series adds before it gives up.
inline constexpr int series_term_cap = 50;

// |F(w)| by the power series
//   F(w) = 1 + i·sqrt(pi·w)·e^{-w} + sum_{n>=1} (-2w)^n / (1·3·5·...·(2n-1)),
// stopped when both the real and the imaginary partial sum change by less than
// 0.001 relative to the previous one. Meant for 0 < p < 5.
Attenuation flat_earth_series(double p, double b);

// |F(w)| by the 48-level continued fraction of sqrt(pi)·e^{z^2}·erfc(z) at
// z = -i·sqrt(w), worked from the inside out. Meant for p >= 5.
double flat_earth_continued_fraction(double p, double b);

// The attenuation factor |F| for numerical distance p > 0 and phase b >= 0
// (radians): the series below 5, the continued fraction from 5 up.
// No result when the series does not settle.
std::optional<double> flat_earth(double p, double b);

}  // namespace dunax
