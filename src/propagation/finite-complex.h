// Complex products and quotients by the schoolbook formulas. The standard
// library's operators also recover infinite parts from NaN results (C99
// Annex G), which the smooth-earth calculation never meets: its values are
// finite and far from the overflow threshold. Declared in namespace dunax,
// these win over the library's templates wherever the calculation multiplies
// or divides two complex numbers. (a *= b inside std keeps the library's.)
#pragma once

#include <complex>

namespace dunax {

inline std::complex<double> operator*(std::complex<double> a, std::complex<double> b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// a·conj(b)/|b|^2.
inline std::complex<double> operator/(std::complex<double> a, std::complex<double> b) {
  const double norm = b.real() * b.real() + b.imag() * b.imag();
  return {(a.real() * b.real() + a.imag() * b.imag()) / norm, (a.imag() * b.real() - a.real() * b.imag()) / norm};
}

inline std::complex<double> operator/(double a, std::complex<double> b) { return std::complex<double>(a) / b; }

}  // namespace dunax
