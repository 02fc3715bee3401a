// The plane-earth attenuation evaluated to full precision through Faddeeva's
// function, as the yardstick for the series and the continued fraction.
#pragma once

#include <complex>

namespace dunax::reference {

// w(z) = e^{-z^2}·erfc(-iz).
std::complex<double> faddeeva(std::complex<double> z);

// erfc(z).
std::complex<double> erfc(std::complex<double> z);

// F(w) = 1 + i·sqrt(pi·w)·w(sqrt(w)) for w = p·e^{ib}, with the full-precision
// pi: since e^{-w}·erfc(-i·sqrt(w)) = w(sqrt(w)), no factor overflows.
std::complex<double> attenuation_function(double p, double b);

// |F(p·e^{ib})|.
double exact_attenuation(double p, double b);

}  // namespace dunax::reference
