#include "propagation/gauss-legendre.h"

#include <cmath>

namespace dunax {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int newton_cap = 100;

struct Legendre {
  double p;   // P_n(t)
  double dp;  // P_n'(t)
};

// By the three-term recurrence k·P_k = (2k - 1)·t·P_{k-1} - (k - 1)·P_{k-2}.
Legendre legendre(int n, double t) {
  double p0 = 1.0;
  double p1 = t;
  for (int k = 2; k <= n; ++k) {
    const double p2 = ((2.0 * k - 1.0) * t * p1 - (k - 1.0) * p0) / k;
    p0 = p1;
    p1 = p2;
  }
  return {p1, n * (t * p1 - p0) / (t * t - 1.0)};
}

}  // namespace

GaussRule gauss_legendre(int n) {
  GaussRule rule{std::vector<double>(n), std::vector<double>(n)};
  for (int k = 0; k < n; ++k) {
    double t = std::cos(pi * (k + 0.75) / (n + 0.5));
    Legendre l = legendre(n, t);
    for (int step = 0; step < newton_cap; ++step) {
      const double dt = l.p / l.dp;
      t -= dt;
      l = legendre(n, t);
      if (std::fabs(dt) < 1e-16) break;
    }
    // Largest node first from the guess; stored increasing.
    rule.nodes[n - 1 - k] = t;
    rule.weights[n - 1 - k] = 2.0 / ((1.0 - t * t) * l.dp * l.dp);
  }
  return rule;
}

}  // namespace dunax
