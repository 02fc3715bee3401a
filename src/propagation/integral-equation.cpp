#include "propagation/integral-equation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "propagation/finite-complex.h"
#include "propagation/path.h"
#include "propagation/smooth-earth.h"

namespace dunax {

namespace {

using complex = std::complex<double>;

constexpr double pi = 3.14159265358979323846;

// A panel counts as near the receiver, and is taken by the product rule,
// while the receiver lies within this many of its lengths beyond its end:
// farther out its own Gauss rule meets 1/sqrt(d - x) at 1e-16.
constexpr double near_lengths = 2.0;
// A last panel shorter than this part of the one before joins it.
constexpr double sliver = 0.25;

complex surface_impedance(double freq, const Ground& g) {
  const PathParameters flat = path_parameters(freq, g.sigma, g.epsilon, 1.0, kdist_metric);
  const complex eta{g.epsilon, -flat.xx};
  return std::sqrt(eta - 1.0) / eta;
}

// Solves a·x = b in place by elimination with partial pivoting.
void solve_dense(std::vector<complex>& a, std::vector<complex>& b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::abs(a[r * n + c]) > std::abs(a[pivot * n + c])) pivot = r;
    if (pivot != c) {
      for (std::size_t k = 0; k < n; ++k) std::swap(a[c * n + k], a[pivot * n + k]);
      std::swap(b[c], b[pivot]);
    }
    for (std::size_t r = c + 1; r < n; ++r) {
      const complex f = a[r * n + c] / a[c * n + c];
      for (std::size_t k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
      b[r] -= f * b[c];
    }
  }
  for (std::size_t c = n; c-- > 0;) {
    complex sum = b[c];
    for (std::size_t k = c + 1; k < n; ++k) sum -= a[c * n + k] * b[k];
    b[c] = sum / a[c * n + c];
  }
}

}  // namespace

IntegralEquationPath::IntegralEquationPath(double freq, const Sections& sections, Earth earth, double max_km,
                                           IntegralGrid grid)
    : grid_(grid), max_km_(max_km), panel_rule_(gauss_legendre(grid.panel_points)) {
  wavelength_ = path_parameters(freq, 1.0, 1.0, 1.0, kdist_metric).wavelen;
  const double c = earth == Earth::smooth ? 1.0 : 0.0;
  const double a = effective_earth_radius_km;
  curvature_ = c / (2.0 * a);
  phase_factor_ = c * (2.0 * pi / wavelength_) / (8.0 * a * a);

  const std::vector<double>& t = panel_rule_.nodes;
  barycentric_.assign(t.size(), 1.0);
  for (std::size_t k = 0; k < t.size(); ++k)
    for (std::size_t j = 0; j < t.size(); ++j)
      if (j != k) barycentric_[k] /= t[k] - t[j];

  const GaussRule near = gauss_legendre(grid.near_points);
  for (std::size_t q = 0; q < near.nodes.size(); ++q) {
    const double angle = pi * (near.nodes[q] + 1.0) / 2.0;
    near_offset_.push_back((1.0 - std::cos(angle)) / 2.0);
    near_weight_.push_back(near.weights[q] * (pi / 2.0) * std::sin(angle) / 2.0);
  }

  double start = 0.0;
  for (const Section& s : sections) {
    const double end = std::min(s.end_km, max_km);
    if (end > start) add_panels(start, end, surface_impedance(freq, s.ground));
    start = s.end_km;
    if (start >= max_km) break;
  }
  w_.assign(x_.size(), 0.0);
  solve();
}

void IntegralEquationPath::add_panels(double start, double end, complex delta) {
  const double u_end = std::sqrt(end - start);
  double ua = 0.0;
  double ub = std::sqrt(grid_.first_panel_km);
  for (;;) {
    ub = std::min({ub, std::sqrt(ua * ua + grid_.longest_panel_km), u_end});
    if (u_end - ub < sliver * (ub - ua)) ub = u_end;
    panels_.push_back({start, ua, ub, start + ua * ua, start + ub * ub, delta, x_.size()});
    const double half = (ub - ua) / 2.0;
    for (std::size_t k = 0; k < panel_rule_.nodes.size(); ++k) {
      const double u = ua + half * (panel_rule_.nodes[k] + 1.0);
      const double x = start + u * u;
      x_.push_back(x);
      u_.push_back(u);
      far_weight_.push_back(half * panel_rule_.weights[k] * 2.0 * u / std::sqrt(x));
    }
    if (ub == u_end) break;
    ua = ub;
    ub *= grid_.panel_ratio;
  }
}

complex IntegralEquationPath::kernel(double d, double x, complex delta) const {
  const complex factor = delta + curvature_ * (d - x);
  const complex phase = phase_factor_ == 0.0 ? complex{1.0} : std::polar(1.0, -phase_factor_ * d * x * (d - x));
  return factor * phase / std::sqrt(x);
}

std::size_t IntegralEquationPath::first_near_panel(double d) const {
  for (std::size_t p = 0; p < panels_.size(); ++p) {
    const Panel& panel = panels_[p];
    if (d - panel.xb < near_lengths * (panel.xb - panel.xa)) return p;
  }
  return panels_.size();
}

complex IntegralEquationPath::far_sum(double d, std::size_t first_near) const {
  complex sum = 0.0;
  for (std::size_t p = 0; p < first_near; ++p) {
    const Panel& panel = panels_[p];
    const std::size_t end = panel.first + panel_rule_.nodes.size();
    for (std::size_t j = panel.first; j < end; ++j) {
      const double x = x_[j];
      const complex factor = panel.delta + curvature_ * (d - x);
      const complex phase = phase_factor_ == 0.0 ? complex{1.0} : std::polar(1.0, -phase_factor_ * d * x * (d - x));
      sum += (far_weight_[j] / std::sqrt(d - x)) * (factor * phase * w_[j]);
    }
  }
  return sum;
}

// With v = sqrt(d - x), dx/sqrt(d - x) = 2·dv and the singularity is gone;
// v = v_lo + (v_hi - v_lo)·(1 - cos t)/2 then makes the square roots at the
// panel's start (of W, or of 1/sqrt(x) at the transmitter) smooth in t.
template <class F>
void IntegralEquationPath::near_rule(const Panel& p, double d, F f) const {
  const double v_lo = d > p.xb ? std::sqrt(d - p.xb) : 0.0;
  const double v_hi = std::sqrt(d - p.xa);
  const double span = v_hi - v_lo;
  for (std::size_t q = 0; q < near_offset_.size(); ++q) {
    const double v = v_lo + span * near_offset_[q];
    const double below_hi = span * (1.0 - near_offset_[q]);  // v_hi - v
    const double x_from_xa = below_hi * (v_hi + v);          // x - xa
    const double u = std::sqrt((p.xa - p.start) + x_from_xa);
    f(p.xa + x_from_xa, u, 2.0 * span * near_weight_[q]);
  }
}

void IntegralEquationPath::basis(const Panel& p, double u, std::vector<double>& values) const {
  const std::vector<double>& t = panel_rule_.nodes;
  const double s = (2.0 * u - p.ua - p.ub) / (p.ub - p.ua);
  double total = 0.0;
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (s == t[k]) {
      std::fill(values.begin(), values.end(), 0.0);
      values[k] = 1.0;
      return;
    }
    values[k] = barycentric_[k] / (s - t[k]);
    total += values[k];
  }
  for (double& v : values) v /= total;
}

complex IntegralEquationPath::interpolate(const Panel& p, double u) const {
  // The barycentric formula, sum_k (b_k/(s - t_k))·W_k / sum_k b_k/(s - t_k).
  const std::vector<double>& t = panel_rule_.nodes;
  const double s = (2.0 * u - p.ua - p.ub) / (p.ub - p.ua);
  complex sum = 0.0;
  double total = 0.0;
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (s == t[k]) return w_[p.first + k];
    const double weight = barycentric_[k] / (s - t[k]);
    sum += weight * w_[p.first + k];
    total += weight;
  }
  return sum / total;
}

complex IntegralEquationPath::integral(double d) const {
  const std::size_t first_near = first_near_panel(d);
  complex sum = far_sum(d, first_near);
  for (std::size_t p = first_near; p < panels_.size() && panels_[p].xa < d; ++p) {
    const Panel& panel = panels_[p];
    near_rule(panel, d, [&](double x, double u, double weight) {
      sum += weight * kernel(d, x, panel.delta) * interpolate(panel, u);
    });
  }
  return sum;
}

void IntegralEquationPath::solve() {
  const std::size_t n = panel_rule_.nodes.size();
  std::vector<complex> a(n * n);
  std::vector<complex> b(n);
  std::vector<double> values(n);
  for (std::size_t own = 0; own < panels_.size(); ++own) {
    const Panel& panel = panels_[own];
    std::fill(a.begin(), a.end(), complex{0.0});
    for (std::size_t r = 0; r < n; ++r) {
      const double d = x_[panel.first + r];
      const complex scale = std::polar(std::sqrt(d / wavelength_), pi / 4.0);  // sqrt(i·d/lambda)
      const std::size_t first_near = std::min(first_near_panel(d), own);
      complex known = far_sum(d, first_near);
      for (std::size_t p = first_near; p < own; ++p) {
        const Panel& before = panels_[p];
        near_rule(before, d, [&](double x, double u, double weight) {
          known += weight * kernel(d, x, before.delta) * interpolate(before, u);
        });
      }
      near_rule(panel, d, [&](double x, double u, double weight) {
        basis(panel, u, values);
        const complex factor = scale * weight * kernel(d, x, panel.delta);
        for (std::size_t k = 0; k < n; ++k) a[r * n + k] += factor * values[k];
      });
      a[r * n + r] += 1.0;
      b[r] = 1.0 - scale * known;
    }
    solve_dense(a, b);
    std::copy(b.begin(), b.end(), w_.begin() + static_cast<std::ptrdiff_t>(panel.first));
  }
}

complex IntegralEquationPath::w(double d_km) const {
  const complex scale = std::polar(std::sqrt(d_km / wavelength_), pi / 4.0);
  // The equation's W is relative to the chord; the arc is longer by
  // d^3/(24a^2), and the smooth-earth W is relative to the arc.
  const double arc_phase = phase_factor_ * d_km * d_km * d_km / 3.0;
  return (1.0 - scale * integral(d_km)) * std::polar(1.0, arc_phase);
}

double IntegralEquationPath::attenuation(double d_km) const { return std::abs(w(d_km)); }

}  // namespace dunax
