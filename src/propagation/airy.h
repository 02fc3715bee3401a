// The Airy function Ai and its derivative Ai' of a complex argument.
//
// Near the origin both come from the Maclaurin series; farther out from the
// asymptotic expansions: the exponential form (DLMF 9.7.5-6) where Ai decays
// or grows, |arg z| <= 2pi/3, and the oscillating form of the connection
// formula for Ai(-z) (DLMF 9.7.9-10) around the negative real axis, where the
// zeros lie and where the smooth-earth roots are found.
#pragma once

#include <complex>

namespace dunax {

struct AiryValues {
  std::complex<double> ai;        // Ai(z)
  std::complex<double> ai_prime;  // Ai'(z)
};

// The radii beyond which the asymptotic expansions take over from the series,
// measured against mpmath (tests/propagation/smooth-earth/airy-values.csv).
// The series adds terms as large as e^{(2/3)|z|^{3/2}}: around the negative
// axis, where |Ai| stays near |z|^{-1/4}/sqrt(pi), the cancellation costs
// 4e-12 at |z| = 7 and the expansion, cut at its smallest term, is then within
// 9e-12; both get worse on the wrong side of 7.
inline constexpr double airy_oscillating_radius = 7.0;

// Where Ai decays or grows (|arg z| <= 2pi/3) the cancellation is worst on the
// positive axis, where Ai is smallest: 1e-9 at |z| = 5, 7e-9 at 5.5 and 8e-8
// at 6, while the expansion is within 2e-9 there at 5.5 and within 1.6e-8 at
// arg z = 2pi/3. The smooth earth never comes here; the radius keeps both
// below 2e-8.
inline constexpr double airy_decaying_radius = 5.5;

// The argument beyond which (|arg z| > 2pi/3) the oscillating form is used.
inline constexpr double airy_oscillating_angle = 2.0943951023931954923;  // 2pi/3

// Ai and Ai' by the method that suits z.
AiryValues airy(std::complex<double> z);

// The Maclaurin series Ai = Ai(0)·f - |Ai'(0)|·g, exact in principle for any z.
AiryValues airy_series(std::complex<double> z);

// The asymptotic expansion for large |z| (the form chosen by arg z), cut at
// its smallest term.
AiryValues airy_asymptotic(std::complex<double> z);

}  // namespace dunax
