#include "propagation/smooth-earth-roots.h"

#include <cmath>

#include "propagation/airy.h"
#include "propagation/finite-complex.h"

namespace dunax {

namespace {

using complex = std::complex<double>;

constexpr double pi = 3.14159265358979323846;
constexpr complex omega{-0.5, -0.86602540378443864676};  // e^{-2i·pi/3}
constexpr int newton_cap = 6;
constexpr double newton_tolerance = 1e-13;
constexpr int halving_cap = 40;

// Newton on w'(t) - q·w(t), whose derivative is t·w - q·w' (w'' = t·w):
// t -= (r - q)/(t - q·r) with r = w'/w. False when it does not settle within
// the cap.
bool newton(complex& t, complex q, int& iterations) {
  for (iterations = 1; iterations <= newton_cap; ++iterations) {
    const complex r = airy_log_derivative(t);
    const complex step = (r - q) / (t - q * r);
    t -= step;
    if (std::abs(step) < newton_tolerance * std::abs(t)) return true;
  }
  return false;
}

// One classical Runge-Kutta step of dt/dlambda = q/(t - lambda^2·q^2).
complex runge_kutta(complex t, double lambda, double h, complex q) {
  const complex q2 = q * q;
  const auto slope = [&](double l, complex tt) { return q / (tt - l * l * q2); };
  const complex k1 = slope(lambda, t);
  const complex k2 = slope(lambda + h / 2, t + (h / 2) * k1);
  const complex k3 = slope(lambda + h / 2, t + (h / 2) * k2);
  const complex k4 = slope(lambda + h, t + h * k3);
  return t + (h / 6) * (k1 + 2.0 * k2 + 2.0 * k3 + k4);
}

}  // namespace

complex airy_log_derivative(complex t) {
  const AiryValues a = airy(omega * t);
  return omega * a.ai_prime / a.ai;
}

double airy_prime_zero(int s) {
  // DLMF 9.9.7 and 9.9.19 for a start, then Newton on Ai'(-tau), whose
  // derivative in tau is tau·Ai(-tau).
  const double big_t = 3.0 * pi / 8.0 * (4.0 * s - 3.0);
  const double inv2 = 1.0 / (big_t * big_t);
  double tau = std::pow(big_t, 2.0 / 3.0) * (1.0 - 7.0 / 48.0 * inv2 + 35.0 / 288.0 * inv2 * inv2);
  for (int i = 0; i < newton_cap; ++i) {
    const AiryValues a = airy(complex{-tau, 0.0});
    const double step = a.ai_prime.real() / (tau * a.ai.real());
    tau -= step;
    if (std::fabs(step) < newton_tolerance * tau) break;
  }
  return tau;
}

complex smooth_earth_root(int s, complex q) {
  const double tau = airy_prime_zero(s);
  complex t = std::polar(tau, -pi / 3.0);
  // A first step that the correction will accept for most roots; it grows
  // when Newton settles quickly and halves when it does not.
  double h = 1.0 / (1.0 + 2.0 * std::abs(q) / std::sqrt(tau));
  double lambda = 0.0;
  int halvings = 0;
  while (lambda < 1.0 && halvings < halving_cap) {
    h = std::fmin(h, 1.0 - lambda);
    const complex predicted = runge_kutta(t, lambda, h, q);
    complex corrected = predicted;
    int iterations = 0;
    const bool settled = newton(corrected, (lambda + h) * q, iterations);
    // Accepted only when the prediction was close: a far correction may have
    // landed on a neighbouring root.
    if (!settled || std::abs(corrected - predicted) > 0.01 * std::abs(predicted - t) + 1e-10 * std::abs(t)) {
      h /= 2;
      ++halvings;
      continue;
    }
    t = corrected;
    lambda += h;
    if (iterations <= 2) h *= 2;
  }
  return t;
}

}  // namespace dunax
