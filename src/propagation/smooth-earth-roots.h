// The roots t_s of w'(t) = q·w(t), w(t) = Ai(e^{-2i·pi/3}·t), that the
// smooth-earth residue series sums over.
#pragma once

#include <complex>
#include <vector>

namespace dunax {

// -a'_s, the s-th zero of Ai' (s = 1, 2, ...) negated: 1.0188, 3.2482, ...
double airy_prime_zero(int s);

// The root t_s for this q, followed from t_s(0) = -a'_s·e^{-i·pi/3} along
// q·lambda, lambda from 0 to 1: a Runge-Kutta step of dt/dq = 1/(t - q^2)
// predicts, Newton on w' - q·w corrects, and the step halves whenever the
// correction is not small beside the step.
std::complex<double> smooth_earth_root(int s, std::complex<double> q);

// w'(t)/w(t).
std::complex<double> airy_log_derivative(std::complex<double> t);

}  // namespace dunax
