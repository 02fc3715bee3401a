// Plane-earth ground-wave attenuation of the Sommerfeld-Norton method.
//
// With the complex numerical distance w = p·e^{ib} the attenuation function is
//
//     F(w) = 1 + i·sqrt(pi·w)·e^{-w}·erfc(-i·sqrt(w)),
//
// and the factor that reduces the inverse-distance field is |F(w)|: close to 1
// for small p and close to 1/(2p) for large p. It is evaluated by a power
// series below p = 5 and by a continued fraction from p = 5 up, except at
// small phase just above 5, where the series goes on.
#pragma once

#include <optional>

namespace dunax {

// The numerical distance from which the continued fraction is used.
inline constexpr double series_limit = 5.0;

// The small-phase corner, 5 <= p < 12.2 with b < 0.27, where the continued
// fraction has not settled and the series is used instead. The fraction works
// at z0 = -i·sqrt(w), whose real part sqrt(p)·sin(b/2) is small at small
// phase: z0 lies near the imaginary axis, where the fraction converges only
// slowly, and on the axis it does not converge at all (at p = 5, b = 0 its 48
// levels are 1.4 % off, 400 levels 8 % and 10,000 levels 30 %; at b = 0.05 it
// takes thousands of levels to come within 0.1 %). Measured against the exact
// function, the 48 levels come within 0.1 % from p = 12.2 up at any phase and
// from b = 0.27 up at any p. The series converges for every w; in the corner
// it settles within 45 of its 50 terms and stays within 0.023 % of the exact
// value.
inline constexpr double small_phase_series_limit = 12.2;  // the corner's p
inline constexpr double small_phase_limit = 0.27;         // the corner's b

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
// 0.001 relative to the previous one. Meant for 0 < p < 5 and the small-phase
// corner.
Attenuation flat_earth_series(double p, double b);

// |F(w)| by the 48-level continued fraction of sqrt(pi)·e^{z^2}·erfc(z) at
// z = -i·sqrt(w), worked from the inside out. Meant for p >= 5 outside the
// small-phase corner.
double flat_earth_continued_fraction(double p, double b);

// Whether flat_earth evaluates (p, b) by the series: below p = 5 and in the
// small-phase corner.
bool evaluated_by_series(double p, double b);

// The attenuation factor |F| for numerical distance p > 0 and phase b >= 0
// (radians): the series where evaluated_by_series says so, else the continued
// fraction. No result when the series does not settle.
std::optional<double> flat_earth(double p, double b);

}  // namespace dunax
