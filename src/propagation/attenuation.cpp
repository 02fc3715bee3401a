#include "propagation/attenuation.h"

#include <cmath>

#include "propagation/stored-pi.h"

namespace dunax {

namespace {

// The convergence tolerance of the series, also the reference that the first
// term is measured against.
constexpr double tiny = 0.001;

// Relative change of one part of the partial sum made by the latest term.
//
// A previous sum of exactly zero leaves the ratio undefined (it arises only for
// degenerate arguments, p = 0 for one). "No change" is taken literally: when the
// sum is still exactly zero the part has settled (change 0), and when it has
// moved away from exactly zero it has not (change infinite), so the summing
// goes on. IEEE division alone would give NaN for 0/0 and never settle.
double relative_change(double sum, double previous) {
  if (previous == 0.0) {
    return sum == 0.0 ? 0.0 : HUGE_VAL;
  }
  return std::fabs(sum / previous - 1.0);
}

// The attenuation is a positive factor; anything else is no result.
std::optional<double> positive_or_none(double a) {
  if (!(a > 0.0)) {
    return std::nullopt;
  }
  return a;
}

}  // namespace

Attenuation flat_earth_series(double p, double b) {
  double f = 1.0;

  // 1 + i·sqrt(pi·w)·e^{-w}, split into its real and imaginary parts.
  const double e = 1.0 / std::exp(p * std::cos(b));
  const double phi = p * std::sin(b) - b / 2.0;
  const double g = std::sqrt(p * stored_pi);
  double r = g * (e * std::sin(phi)) + 1.0;
  double x = g * (e * std::cos(phi));

  // The first term is measured against tiny in both parts, not against the
  // value above: term 1 settles only when both sums lie within 0.1% of 0.001,
  // so in practice at least two terms are added.
  double r_prev = tiny;
  double x_prev = tiny;

  // The odd factor 2n - 1 runs 1, 3, 5, ... while it is below 101.
  for (int n = 1, odd = 1; odd < 2 * series_term_cap + 1; ++n, odd += 2) {
    // (-2p)^n through the power function, the sign set by the parity of n.
    double fd = std::pow(2.0 * p, static_cast<double>(n));
    if (n % 2 != 0) {
      fd = -fd;
    }
    f = static_cast<double>(odd) * f;  // 1·3·5·...·(2n - 1)
    const double a = static_cast<double>(n) * b;

    // Term n: (-2w)^n / (1·3·...·(2n - 1)) with (-2w)^n = fd·e^{i·n·b}.
    r = std::cos(a) * fd / f + r;
    x = std::sin(a) * fd / f + x;

    const double ra = relative_change(r, r_prev);
    const double xa = relative_change(x, x_prev);
    if (ra < tiny && xa < tiny) {
      return {std::sqrt(r * r + x * x), n};
    }
    r_prev = r;
    x_prev = x;
  }
  return {0.0, series_term_cap};
}

double flat_earth_continued_fraction(double p, double b) {
  const double s = std::sqrt(p);
  const double h = b / 2.0;

  // z0 = -i·sqrt(w) = s·e^{i(h - pi/2)}.
  const double ra = s * std::cos(h - stored_half_pi);
  const double xa = s * std::sin(h - stored_half_pi);

  // Innermost level: z0 + 25, the start value added to the real part only.
  double r = 25.0 + ra;
  double x = xa;
  double z = std::sqrt(r * r + x * x);
  double a = std::atan2(x, r);

  // Level k: z0 + (k/2) / (value), the division done in polar form.
  for (int k = 48; k >= 1; --k) {
    const double f = (static_cast<double>(k) / 2.0) / z;
    r = std::cos(-a) * f + ra;
    x = std::sin(-a) * f + xa;
    z = std::sqrt(r * r + x * x);
    a = std::atan2(x, r);
  }

  // F = 1 + i·sqrt(w) / K, with K = z·e^{ia}.
  const double f = (1.0 / z) * s;
  const double psi = h + stored_half_pi - a;
  r = std::cos(psi) * f + 1.0;
  x = std::sin(psi) * f;
  return std::sqrt(r * r + x * x);
}

bool evaluated_by_series(double p, double b) {
  return p < series_limit || (p < small_phase_series_limit && b < small_phase_limit);
}

std::optional<double> flat_earth(double p, double b) {
  if (evaluated_by_series(p, b)) {
    return positive_or_none(flat_earth_series(p, b).value);
  }
  return positive_or_none(flat_earth_continued_fraction(p, b));
}

}  // namespace dunax
