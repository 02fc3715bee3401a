// The complex plane-earth attenuation function and its first two derivatives,
// as the smooth earth needs them near the transmitter.
//
// In terms of u, the square root of the numerical distance,
//
//     F(u) = 1 - i·sqrt(pi)·u·w(-u),   w(z) = e^{-z^2}·erfc(-i·z) (Faddeeva),
//
// whose modulus is the flat-earth attenuation |F| at u = sqrt(p)·e^{-ib/2}:
// u^2 is the complex conjugate of the numerical distance p·e^{ib}, the form
// the smooth-earth series are written in. flat_earth gives |F| by its own
// series and continued fraction; this is the complex value, for Im u <= 0.
#pragma once

#include <complex>

namespace dunax {

struct PlaneEarthFunction {
  std::complex<double> f;    // F(u)
  std::complex<double> df;   // F'(u)
  std::complex<double> d2f;  // F''(u)
};

// The radius beyond which F comes from its asymptotic expansion rather than
// from the power series of w(-u). Measured against mpmath for
// -50 deg <= arg u <= 0: the series loses up to e^{|u|^2} to cancellation and
// the expansion's smallest term is about e^{-|u|^2}; at |u| = 4.3 both give F
// within 2.4e-6, F' within 4e-5 and F'' within 4.4e-4 (relative), the
// derivatives losing more because their terms grow with k.
inline constexpr double plane_earth_series_radius = 4.3;

// F, F' and F'' by the method that suits u.
PlaneEarthFunction plane_earth_function(std::complex<double> u);

// By the power series w(z) = e^{-z^2} + Σ_k (i·z)^{2k+1}/Γ(k + 3/2), good near 0.
PlaneEarthFunction plane_earth_series(std::complex<double> u);

// By the asymptotic expansion F(u) ~ -Σ_{k>=1} (1·3·...·(2k-1)) / (2u^2)^k,
// cut at its smallest term, good for large |u|.
PlaneEarthFunction plane_earth_asymptotic(std::complex<double> u);

}  // namespace dunax
