#include "propagation/smooth-earth.h"

#include <cmath>

#include "propagation/finite-complex.h"
#include "propagation/path.h"
#include "propagation/plane-earth-function.h"
#include "propagation/smooth-earth-roots.h"

namespace dunax {

namespace {

using complex = std::complex<double>;

constexpr double pi = 3.14159265358979323846;
constexpr double sqrt_pi = 1.7724538509055160273;
constexpr complex i{0.0, 1.0};

// |z|^2 without the square root that std::norm takes through std::abs.
double squared_magnitude(complex z) { return z.real() * z.real() + z.imag() * z.imag(); }

// The roots are added until the latest term at the start of the crossover
// window falls below this part of the sum there, twice running.
constexpr double root_tolerance = 1e-7;
constexpr int root_cap = 1000;
// Beyond the crossover the terms fall faster still; the sum stops at this.
// Against 1e-9 it moves the field by at most 3e-7 relative, far inside the
// 1e-5 of the hand-over, and a mixed path's rows cost a fifth less.
constexpr double sum_tolerance = 1e-8;

}  // namespace

SmoothEarthPath::SmoothEarthPath(double freq, double sigma, double epsilon) {
  // The wavelength and conductivity parameter are the flat earth's own.
  const PathParameters flat = path_parameters(freq, sigma, epsilon, 1.0, kdist_metric);
  const double a = effective_earth_radius_km;
  const double m = std::cbrt(pi * a / flat.wavelen);  // (k·a/2)^{1/3}
  x_per_km_ = m / a;
  const complex eta{epsilon, -flat.xx};
  q_ = -i * m * std::sqrt(eta - 1.0) / eta;

  const complex q2 = q_ * q_;
  complex sum = 0.0;
  int small_terms = 0;
  for (int s = 1; s <= root_cap && small_terms < 2; ++s) {
    const complex t = smooth_earth_root(s, q_);
    const complex factor = 1.0 / (t - q2);
    roots_.push_back(t);
    residue_factors_.push_back(factor);
    const complex term = std::exp(-i * smooth_earth_crossover_start * t) * factor;
    sum += term;
    small_terms = std::abs(term) < root_tolerance * std::abs(sum) ? small_terms + 1 : 0;
  }
}

double SmoothEarthPath::x_of(double dist, double kdist) const { return x_per_km_ * dist * kdist; }

complex SmoothEarthPath::residue_series(double x) const {
  // The stopping test on squared magnitudes: a few hundred terms each need
  // no square root.
  constexpr double squared_tolerance = sum_tolerance * sum_tolerance;
  complex sum = 0.0;
  for (std::size_t s = 0; s < roots_.size(); ++s) {
    // e^{-i·x·t} = e^{x·Im t}·e^{-i·x·Re t}
    const complex term = std::polar(std::exp(x * roots_[s].imag()), -x * roots_[s].real()) * residue_factors_[s];
    sum += term;
    if (squared_magnitude(term) < squared_tolerance * squared_magnitude(sum)) break;
  }
  return std::sqrt(pi * x) * std::polar(1.0, -pi / 4.0) * sum;
}

complex SmoothEarthPath::small_distance(double x) const {
  const complex u = std::polar(std::sqrt(x), pi / 4.0) * q_;
  const PlaneEarthFunction p = plane_earth_function(u);
  const complex u2 = u * u;
  const complex q3 = q_ * q_ * q_;
  const complex first = (u * p.df - 2.0 * p.f + 2.0 - i * sqrt_pi * u) / (4.0 * q3);
  const complex second = (u2 * p.d2f - 3.0 * u * p.df - 5.0 * p.f + 5.0 - 8.0 * i * sqrt_pi * u - 18.0 * u2 +
                          8.0 * i * sqrt_pi * u2 * u + (20.0 / 3.0) * u2 * u2) /
                         (32.0 * q3 * q3);
  return p.f + first + second;
}

double SmoothEarthPath::attenuation(double dist, double kdist) const {
  const double x = x_of(dist, kdist);
  if (x <= smooth_earth_crossover_start) return std::abs(small_distance(x));
  if (x >= smooth_earth_crossover_end) return std::abs(residue_series(x));
  // Smoothstep weight 3s^2 - 2s^3 of the series across the window.
  const double s = (x - smooth_earth_crossover_start) / (smooth_earth_crossover_end - smooth_earth_crossover_start);
  const double weight = s * s * (3.0 - 2.0 * s);
  return std::exp((1.0 - weight) * std::log(std::abs(small_distance(x))) +
                  weight * std::log(std::abs(residue_series(x))));
}

}  // namespace dunax
