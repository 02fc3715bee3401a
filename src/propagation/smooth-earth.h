// The ground wave over a smooth spherical earth: both antennas on the ground,
// vertical polarisation, an effective earth radius of 4/3 the true one for the
// standard atmosphere.
//
// The field is the inverse-distance field times the attenuation |W(x, q)|,
// as over the flat earth. With m = (k·a/2)^{1/3}, x = m·d/a, the relative
// permittivity eta = epsilon - i·xx of the ground (xx the conductivity
// parameter of the flat earth) and q = -i·m·sqrt(eta - 1)/eta:
//   - far out, the residue series
//       W = sqrt(pi·x)·e^{-i·pi/4}·Σ_s e^{-i·x·t_s}/(t_s - q^2),
//     over the roots of w'(t) = q·w(t), w(t) = Ai(e^{-2i·pi/3}·t), each
//     followed from a zero of Ai' (q = 0) as q grows to its value;
//   - nearer, where the series would need a thousand roots and more, the
//     small-distance expansion in powers of 1/q^3 (Fock, Wait) to its second
//     order, exact as the distance goes to zero: with u = e^{i·pi/4}·sqrt(x)·q (u^2 the
//     conjugate numerical distance) and the plane-earth function F(u),
//       W = F + (u·F' - 2F + 2 - i·sqrt(pi)·u)/(4q^3)
//         + (u^2·F'' - 3u·F' - 5F + 5 - 8i·sqrt(pi)·u - 18u^2 + 8i·sqrt(pi)·u^3 + (20/3)·u^4)/(32q^6).
//
// Between the two, over the crossover window, the attenuation passes from one
// to the other in log-amplitude with a smooth weight, so that there is no step
// and the curve keeps falling with distance.
//
// A path is made once for a frequency and ground, which finds the roots, and
// then evaluated at any number of distances.
#pragma once

#include <complex>
#include <vector>

namespace dunax {

// The effective earth radius, km: 4/3 of 6370 km.
inline constexpr double effective_earth_radius_km = 4.0 / 3.0 * 6370.0;

// The crossover window in x (distance in units of a/m): the small-distance
// form below it, the residue series above. The window lies where both are
// within 1e-5 of Fock's integral: the small-distance form's error, that of
// its third order, grows as x^4.5 (3e-6 at x = 0.1, 1e-5 at 0.125 and
// 0.08 % at 0.33 over poor ground); the series needs 300 to 450 roots from
// the window's start on, and more the nearer it starts.
inline constexpr double smooth_earth_crossover_start = 0.1;
inline constexpr double smooth_earth_crossover_end = 0.125;

class SmoothEarthPath {
 public:
  // freq in MHz, sigma in mmho/m, relative dielectric constant epsilon.
  SmoothEarthPath(double freq, double sigma, double epsilon);

  // The attenuation |W| at dist in the selected unit of kdist km.
  double attenuation(double dist, double kdist) const;

  // x for dist in the selected unit of kdist km.
  double x_of(double dist, double kdist) const;

  // W by either method at a given x, for checking one against the other.
  std::complex<double> residue_series(double x) const;
  std::complex<double> small_distance(double x) const;

  std::complex<double> q() const { return q_; }
  const std::vector<std::complex<double>>& roots() const { return roots_; }

 private:
  double x_per_km_;
  std::complex<double> q_;
  std::vector<std::complex<double>> roots_;
  std::vector<std::complex<double>> residue_factors_;  // 1/(t_s - q^2)
};

}  // namespace dunax
