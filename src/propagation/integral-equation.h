// The ground wave along a path of several grounds by its integral equation.
//
// With the time factor e^{+i·omega·t}, the attenuation W relative to a
// perfect conductor along a path whose normalised surface impedance
// Delta(x) = sqrt(eta(x) - 1)/eta(x) (eta = epsilon - i·xx, xx the
// conductivity parameter of the flat earth) changes from section to section
// satisfies the Volterra equation (Hufford; c = 0 the plane earth, c = 1 the
// smooth earth of radius a)
//
//   W(d) = 1 - sqrt(i·d/lambda) ∫_0^d W(x)·[Delta(x) + c·(d - x)/(2a)]
//              · e^{-i·c·k·d·x·(d - x)/(8a^2)} dx / sqrt(x·(d - x)),
//
// k = 2·pi/lambda. The phase is the surface route's excess over the chord,
// r(x) + r(d - x) - r(d) with r(s) = s - s^3/(24a^2), and (d - x)/(2a) the
// grazing angle at x of the chord to the receiver. For one ground and c = 0
// its solution is the plane-earth F(u), for c = 1 the smooth-earth W.
//
// W is solved once for a path by collocation: each section carries panels in
// u = sqrt(x - s) (s the section's start, where W has its square-root
// behaviour), growing geometrically away from s, with W interpolated at the
// panel's Gauss-Legendre nodes. The far panels are summed by their own Gauss
// rule; the panels near the receiver, where 1/sqrt(d - x) is singular or
// nearly so, by a product rule in v = sqrt(d - x) with a cosine map that also
// takes the square root at the panel's start. W at any further distance
// comes from the equation itself, from the solved nodes.
#pragma once

#include <complex>
#include <cstddef>
#include <vector>

#include "propagation/gauss-legendre.h"
#include "propagation/sections.h"

namespace dunax {

// How finely the equation is discretised. The defaults hold W within
// 0.001 dB of its converged value from 0.5 to 300 km over 0.5 to 2 MHz.
struct IntegralGrid {
  int panel_points = 12;           // interpolation nodes per panel
  int near_points = 24;            // product-rule points per near panel
  double first_panel_km = 0.02;    // the first panel after each section's start
  double panel_ratio = 1.5;        // the growth of the panels in u
  double longest_panel_km = 20.0;  // no panel longer than this in x
};

class IntegralEquationPath {
 public:
  // freq in MHz; sections from the transmitter out (at least one, the last
  // open_end); W solved out to max_km.
  IntegralEquationPath(double freq, const Sections& sections, Earth earth, double max_km, IntegralGrid grid = {});

  // W at 0 < d_km <= max_km().
  std::complex<double> w(double d_km) const;

  // |W| at d_km.
  double attenuation(double d_km) const;

  double max_km() const { return max_km_; }
  std::size_t node_count() const { return x_.size(); }

 private:
  struct Panel {
    double start;   // s, the start of the panel's section, km
    double ua, ub;  // the panel in u = sqrt(x - s)
    double xa, xb;  // the same in x, km
    std::complex<double> delta;
    std::size_t first;  // its first node
  };

  void add_panels(double start, double end, std::complex<double> delta);
  void solve();
  // The kernel without 1/sqrt(d - x): [Delta + c·(d - x)/(2a)]·phase/sqrt(x).
  std::complex<double> kernel(double d, double x, std::complex<double> delta) const;
  // ∫ over the far panels below first_near (Gauss rule on the solved nodes).
  std::complex<double> far_sum(double d, std::size_t first_near) const;
  // The first panel that is near d.
  std::size_t first_near_panel(double d) const;
  // Calls f(u, weight) for the product rule over panel p's part below d:
  // ∫_p g(x)·dx/sqrt(d - x) ≈ Σ weight·g(x(u)).
  template <class F>
  void near_rule(const Panel& p, double d, F f) const;
  // The Lagrange basis of the panel's nodes at u.
  void basis(const Panel& p, double u, std::vector<double>& values) const;
  std::complex<double> interpolate(const Panel& p, double u) const;
  // The integral of W·kernel over [0, d].
  std::complex<double> integral(double d) const;

  IntegralGrid grid_;
  double wavelength_;
  double curvature_;     // c/(2a), 1/km
  double phase_factor_;  // c·k/(8a^2), 1/km^3
  double max_km_;
  GaussRule panel_rule_;
  std::vector<double> barycentric_;  // the panel nodes' barycentric weights
  std::vector<double> near_offset_;  // the product rule's (1 - cos t)/2
  std::vector<double> near_weight_;  // its Gauss weight·(pi/2)·(sin t)/2
  std::vector<Panel> panels_;
  std::vector<double> x_, u_, far_weight_;  // per node: x, u, weight·2u/sqrt(x)
  std::vector<std::complex<double>> w_;     // the solved W at the nodes
};

}  // namespace dunax
