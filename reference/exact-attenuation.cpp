/*
 * Carries complex values through the C shim as pairs of doubles and builds the exact attenuation
 * on the Faddeeva function.
 */
#include "exact-attenuation.h"

#include <numbers>

#include "cerf-shim.h"

namespace dunax::reference {

std::complex<double> faddeeva(std::complex<double> z) {
  double re = 0.0;
  double im = 0.0;
  dunax_faddeeva(z.real(), z.imag(), &re, &im);
  return {re, im};
}

std::complex<double> erfc(std::complex<double> z) {
  double re = 0.0;
  double im = 0.0;
  dunax_erfc(z.real(), z.imag(), &re, &im);
  return {re, im};
}

std::complex<double> attenuation_function(double p, double b) {
  const std::complex<double> w = std::polar(p, b);
  // Both square roots take the principal branch, so their signs agree. At p = 0 the product
  // vanishes and F is 1.
  const std::complex<double> root = std::sqrt(w);
  const std::complex<double> i{0.0, 1.0};
  return 1.0 + i * std::sqrt(std::numbers::pi * w) * faddeeva(root);
}

double exact_attenuation(double p, double b) { return std::abs(attenuation_function(p, b)); }

}  // namespace dunax::reference
