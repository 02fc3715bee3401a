// The Gauss-Legendre rule of n points on [-1, 1]: exact for polynomials of
// degree up to 2n - 1, and the nodes of the interpolating polynomials that
// the integral equation's panels carry.
#pragma once

#include <vector>

namespace dunax {

struct GaussRule {
  std::vector<double> nodes;    // increasing, in (-1, 1)
  std::vector<double> weights;  // summing to 2
};

// The rule by Newton's method on the Legendre polynomial P_n from the
// Chebyshev-like first guesses cos(pi·(k - 1/4)/(n + 1/2)).
GaussRule gauss_legendre(int n);

}  // namespace dunax
