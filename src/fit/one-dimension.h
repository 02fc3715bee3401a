// The two searches along one variable that the fit is made of.
#pragma once

#include <cmath>

namespace dunax {

// The least of f over [a, b] by golden section, to within tol in x: f is
// taken to have one minimum in the bracket. Golden section and not a parabola
// step: near an exact fit the residual is a clean quadratic, but the series'
// stopping rule can leave steps of 1e-4 dB in it elsewhere, which a
// parabola would take for a curvature.
template <class F>
double golden_minimum(F&& f, double a, double b, double tol) {
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  double c = b - ratio * (b - a), d = a + ratio * (b - a);
  double fc = f(c), fd = f(d);
  while (b - a > tol) {
    if (fc <= fd) {
      b = d, d = c, fd = fc;
      c = b - ratio * (b - a);
      fc = f(c);
    } else {
      a = c, c = d, fc = fd;
      d = a + ratio * (b - a);
      fd = f(d);
    }
  }
  return fc <= fd ? c : d;
}

// Where f crosses zero between inside (f <= 0) and outside (f > 0), by
// bisection to within tol: the point on the inside's side.
template <class F>
double bisected_crossing(F&& f, double inside, double outside, double tol) {
  while (std::abs(outside - inside) > tol) {
    const double middle = 0.5 * (inside + outside);
    (f(middle) <= 0.0 ? inside : outside) = middle;
  }
  return inside;
}

}  // namespace dunax
