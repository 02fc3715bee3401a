// The integral equation of a path of several grounds: its homogeneous limits
// against the flat and the smooth earth, its grid converged, reciprocity, and
// the two-section flat path against the compensation theorem.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "integral-equation-data.h"
#include "propagation/attenuation.h"
#include "propagation/gauss-legendre.h"
#include "propagation/integral-equation.h"
#include "propagation/path.h"
#include "propagation/plane-earth-function.h"
#include "propagation/smooth-earth.h"

namespace dunax {
namespace {

using complex = std::complex<double>;

constexpr double pi = 3.14159265358979323846;

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

constexpr Ground sea{5000.0, 80.0};
constexpr Ground land{8.0, 15.0};
constexpr Ground poor_land{2.0, 15.0};

struct Homogeneous {
  double freq;
  Ground ground;
};

std::ostream& operator<<(std::ostream& os, const Homogeneous& h) {
  return os << h.freq << " MHz, " << h.ground.sigma << " mmho/m, epsilon " << h.ground.epsilon;
}

std::vector<Homogeneous> homogeneous_cases() {
  std::vector<Homogeneous> cases;
  for (const double freq : {0.5, 1.0, 2.0})
    for (const Ground& g : {sea, land, poor_land}) cases.push_back({freq, g});
  return cases;
}

const std::vector<double> distances_km = {0.5,  1.0,  2.0,   5.0,   10.0,  20.0,  35.0,
                                          50.0, 75.0, 100.0, 150.0, 200.0, 250.0, 300.0};

complex surface_impedance(double freq, const Ground& g) {
  const complex eta{g.epsilon, -path_parameters(freq, g.sigma, g.epsilon, 1.0, kdist_metric).xx};
  return std::sqrt(eta - 1.0) / eta;
}

// The plane-earth F at u = -i·e^{i·pi/4}·sqrt(pi·d/lambda)·Delta, whose square
// is the conjugate numerical distance.
complex plane_earth_w(double freq, const Ground& g, double d) {
  const double wavelen = path_parameters(freq, g.sigma, g.epsilon, d, kdist_metric).wavelen;
  const complex u = complex{0.0, -1.0} * std::polar(std::sqrt(pi * d / wavelen), pi / 4.0) * surface_impedance(freq, g);
  return plane_earth_function(u).f;
}

// Over one ground and the plane earth the equation's solution is F, the
// complex value within 1e-5 dB and 1e-6 rad, and flat_earth's |F| within
// the 0.2 % (0.017 dB) that its series tolerance and continued fraction hold
// against the exact function.
TEST(IntegralEquation, OverOneGroundIsThePlaneEarthFunction) {
  for (const Homogeneous& h : homogeneous_cases()) {
    const IntegralEquationPath path{h.freq, {{open_end, h.ground}}, Earth::flat, 300.0};
    for (const double d : distances_km) {
      const complex w = path.w(d);
      const complex f = plane_earth_w(h.freq, h.ground, d);
      EXPECT_LT(std::fabs(decibels(std::abs(w) / std::abs(f))), 1e-5) << h << " at " << d << " km";
      EXPECT_LT(std::fabs(std::arg(w / f)), 1e-6) << h << " at " << d << " km";
      const PathParameters p = path_parameters(h.freq, h.ground.sigma, h.ground.epsilon, d, kdist_metric);
      EXPECT_LT(std::fabs(decibels(path.attenuation(d) / flat_earth(p.p, p.b).value())), 0.017)
          << h << " at " << d << " km";
    }
  }
}

// Over one ground and the smooth earth it is the smooth-earth W: within
// 0.001 dB and 1e-4 rad of the residue series from x = 0.3 out and of the
// small-distance expansion up to x = 0.15, where each is good to better than
// that. (attenuation() blends the two over 0.3 < x < 0.4, where the
// expansion's second order leaves up to 0.005 dB.)
TEST(IntegralEquation, OverOneGroundIsTheSmoothEarth) {
  for (const Homogeneous& h : homogeneous_cases()) {
    const IntegralEquationPath path{h.freq, {{open_end, h.ground}}, Earth::smooth, 300.0};
    const SmoothEarthPath smooth{h.freq, h.ground.sigma, h.ground.epsilon};
    for (const double d : distances_km) {
      const double x = smooth.x_of(d, kdist_metric);
      if (x > 0.15 && x < 0.3) continue;
      const complex reference = x >= 0.3 ? smooth.residue_series(x) : smooth.small_distance(x);
      const complex w = path.w(d);
      EXPECT_LT(std::fabs(decibels(std::abs(w) / std::abs(reference))), 0.001) << h << " at " << d << " km, x " << x;
      EXPECT_LT(std::fabs(std::arg(w / reference)), 1e-4) << h << " at " << d << " km, x " << x;
      EXPECT_LT(std::fabs(decibels(path.attenuation(d) / smooth.attenuation(d, kdist_metric))), 0.006)
          << h << " at " << d << " km, x " << x;
    }
  }
}

// Far out, where the smooth earth's W falls below -200 dB, the solution
// still has the residue series' value within 0.001 dB.
TEST(IntegralEquation, FarOutIsStillTheSmoothEarth) {
  for (const Homogeneous& h : homogeneous_cases()) {
    const IntegralEquationPath path{h.freq, {{open_end, h.ground}}, Earth::smooth, 1609.34};
    const SmoothEarthPath smooth{h.freq, h.ground.sigma, h.ground.epsilon};
    for (const double d : {500.0, 1000.0, 1609.34}) {
      const double reference = std::abs(smooth.residue_series(smooth.x_of(d, kdist_metric)));
      EXPECT_LT(std::fabs(decibels(path.attenuation(d) / reference)), 0.001) << h << " at " << d << " km";
    }
  }
}

struct MixedPath {
  const char* name;
  double freq;
  Sections sections;
};

std::ostream& operator<<(std::ostream& os, const MixedPath& m) { return os << m.name; }

const std::vector<MixedPath> mixed_paths = {
    {"land 40 km, sea to 120 km, land, 1 MHz", 1.0, {{40.0, land}, {120.0, sea}, {open_end, land}}},
    {"land 30 km then sea, 1 MHz", 1.0, {{30.0, land}, {open_end, sea}}},
    {"sea 30 km then poor land, 2 MHz", 2.0, {{30.0, sea}, {open_end, poor_land}}},
    {"poor land, sea, land, 0.5 MHz", 0.5, {{40.0, poor_land}, {120.0, sea}, {open_end, land}}},
    {"four sections, the first 3 km, 2 MHz", 2.0, {{3.0, poor_land}, {10.0, sea}, {50.0, land}, {open_end, sea}}},
};

std::vector<double> mixed_distances() {
  std::vector<double> d;
  for (double x = 0.5; x <= 300.0; x *= 1.1) d.push_back(x);
  for (const double x : {3.001, 10.0, 10.01, 30.0, 30.001, 30.5, 40.0, 40.01, 41.0, 120.0, 120.001, 121.0, 300.0})
    d.push_back(x);
  return d;
}

// A grid of 2.6 times the nodes (more points per panel, slower growth,
// shorter panels, a smaller first panel) moves no value by 0.001 dB.
TEST(IntegralEquation, TheGridIsConverged) {
  IntegralGrid fine;
  fine.panel_points = 16;
  fine.near_points = 40;
  fine.first_panel_km = 0.005;
  fine.panel_ratio = 1.3;
  fine.longest_panel_km = 8.0;
  for (const MixedPath& m : mixed_paths)
    for (const Earth earth : {Earth::flat, Earth::smooth}) {
      const IntegralEquationPath path{m.freq, m.sections, earth, 300.0};
      const IntegralEquationPath finer{m.freq, m.sections, earth, 300.0, fine};
      ASSERT_GT(finer.node_count(), 2 * path.node_count());
      for (const double d : mixed_distances())
        EXPECT_LT(std::fabs(decibels(path.attenuation(d) / finer.attenuation(d))), 0.001) << m << " at " << d << " km";
    }
}

// A boundary between two equal grounds, or beyond the reach, changes
// nothing; across a real boundary W is continuous, and just past it moves
// as the square root of the distance past it.
TEST(IntegralEquation, BoundariesChangeOnlyWhatTheyShould) {
  for (const Earth earth : {Earth::flat, Earth::smooth}) {
    const IntegralEquationPath one{1.0, {{open_end, land}}, earth, 300.0};
    const IntegralEquationPath split{1.0, {{17.0, land}, {90.0, land}, {open_end, land}}, earth, 300.0};
    const IntegralEquationPath beyond{1.0, {{400.0, land}, {open_end, sea}}, earth, 300.0};
    for (const double d : mixed_distances()) {
      EXPECT_LT(std::fabs(decibels(split.attenuation(d) / one.attenuation(d))), 0.001) << d << " km";
      EXPECT_EQ(beyond.attenuation(d), one.attenuation(d)) << d << " km";
    }
    for (const MixedPath& m : mixed_paths)
      for (std::size_t k = 0; k + 1 < m.sections.size(); ++k) {
        const IntegralEquationPath path{m.freq, m.sections, earth, 300.0};
        const double s = m.sections[k].end_km;
        const complex at = path.w(s);
        EXPECT_LT(std::abs(path.w(s - 1e-10) / at - 1.0), 1e-4) << m << " at " << s;
        EXPECT_LT(std::abs(path.w(s + 1e-10) / at - 1.0), 1e-4) << m << " at " << s;
        // Past it W moves as sqrt(x - s): a quarter of the step, half the change.
        const complex step = path.w(s + 1e-6) - at;
        EXPECT_LT(std::abs(step / (path.w(s + 0.25e-6) - at) - 2.0), 0.02) << m << " at " << s;
      }
  }
}

// The same path seen from its far end.
Sections reversed(const Sections& sections, double length_km) {
  Sections back;
  for (std::size_t k = sections.size() - 1; k > 0; --k)
    if (sections[k - 1].end_km < length_km) back.push_back({length_km - sections[k - 1].end_km, sections[k].ground});
  back.push_back({open_end, sections.front().ground});
  return back;
}

// Transmitter and receiver exchanged, the field is the same within 0.001 dB.
TEST(IntegralEquation, IsReciprocal) {
  for (const MixedPath& m : mixed_paths)
    for (const Earth earth : {Earth::flat, Earth::smooth})
      for (const double length : {35.0, 60.0, 121.0, 200.0, 300.0}) {
        const IntegralEquationPath forward{m.freq, m.sections, earth, length};
        const IntegralEquationPath backward{m.freq, reversed(m.sections, length), earth, length};
        EXPECT_LT(std::fabs(decibels(forward.attenuation(length) / backward.attenuation(length))), 0.001)
            << m << " over " << length << " km";
      }
}

// ∫ f over [lo, hi] by 20-point Gauss panels growing geometrically from lo.
template <class F>
complex graded_integral(F f, double lo, double hi) {
  static const GaussRule rule = gauss_legendre(20);
  complex sum = 0.0;
  double a = lo;
  double width = (hi - lo) * 1e-6;
  while (a < hi) {
    const double b = std::min(hi, a + width);
    for (std::size_t k = 0; k < rule.nodes.size(); ++k)
      sum += (b - a) / 2.0 * rule.weights[k] * f(a + (b - a) / 2.0 * (rule.nodes[k] + 1.0));
    a = b;
    width *= 1.5;
  }
  return sum;
}

// The compensation theorem for ground 1 up to s and ground 2 beyond, from
// the two plane-earth F alone:
//   W(d) = W2(d) - sqrt(i·d/lambda) ∫_0^s (Delta1 - Delta2)·W1(x)·W2(d - x) dx/sqrt(x·(d - x)),
// taken in u = sqrt(x) over [0, s/2] and in v = sqrt(d - x) over [s/2, s],
// which remove both square roots.
complex compensation_theorem(double freq, const Ground& g1, const Ground& g2, double s, double d) {
  const double wavelen = path_parameters(freq, g1.sigma, g1.epsilon, d, kdist_metric).wavelen;
  const complex jump = surface_impedance(freq, g1) - surface_impedance(freq, g2);
  const auto term = [&](double x) { return plane_earth_w(freq, g1, x) * plane_earth_w(freq, g2, d - x); };
  const complex near =
      graded_integral([&](double u) { return 2.0 * term(u * u) / std::sqrt(d - u * u); }, 0.0, std::sqrt(s / 2.0));
  const complex far = graded_integral([&](double v) { return 2.0 * term(d - v * v) / std::sqrt(d - v * v); },
                                      std::sqrt(d - s), std::sqrt(d - s / 2.0));
  return plane_earth_w(freq, g2, d) - std::polar(std::sqrt(d / wavelen), pi / 4.0) * jump * (near + far);
}

// The two-section flat path, solved, is the compensation theorem's within
// 0.01 dB, just past the boundary and far beyond it.
TEST(IntegralEquation, TwoSectionsAreTheCompensationTheorem) {
  struct Case {
    double freq;
    Ground first, second;
    double boundary;
  };
  const Case cases[] = {{1.0, land, sea, 30.0},
                        {1.0, sea, land, 30.0},
                        {2.0, poor_land, sea, 10.0},
                        {0.5, sea, poor_land, 50.0},
                        {1.0, land, poor_land, 5.0}};
  for (const Case& c : cases) {
    const IntegralEquationPath path{c.freq, {{c.boundary, c.first}, {open_end, c.second}}, Earth::flat, 300.0};
    for (const double past : {0.01, 0.5, 3.0, 10.0, 40.0, 100.0, 250.0}) {
      const double d = c.boundary + past;
      const complex theorem = compensation_theorem(c.freq, c.first, c.second, c.boundary, d);
      EXPECT_LT(std::fabs(decibels(path.attenuation(d) / std::abs(theorem))), 0.01)
          << c.freq << " MHz, " << c.first.sigma << " then " << c.second.sigma << " mmho/m, boundary " << c.boundary
          << " km, at " << d << " km";
    }
  }
}

// "40:3:22;120:5000:80;*:3:22": each section's end in km (* the last),
// conductivity and dielectric constant.
Sections sections_of(const std::string& text) {
  Sections sections;
  std::istringstream parts{text};
  std::string part;
  while (std::getline(parts, part, ';')) {
    const std::size_t a = part.find(':');
    const std::size_t b = part.find(':', a + 1);
    const double end = part.substr(0, a) == "*" ? open_end : std::strtod(part.substr(0, a).c_str(), nullptr);
    sections.push_back({end,
                        {std::strtod(part.substr(a + 1, b - a - 1).c_str(), nullptr),
                         std::strtod(part.substr(b + 1).c_str(), nullptr)}});
  }
  return sections;
}

// The worked radials as the independent script has them (a different
// discretisation of the same equation, to 0.001 dB), within 0.002 dB.
TEST(IntegralEquation, IsTheIndependentScriptsOnTheWorkedRadials) {
  std::istringstream lines{worked_radials_csv};
  std::string line;
  std::getline(lines, line);  // the header
  int rows = 0;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    std::istringstream cells{line};
    std::string radial, freq, earth, dist, dbuv;
    std::getline(cells, radial, ',');
    std::getline(cells, freq, ',');
    std::getline(cells, earth, ',');
    std::getline(cells, dist, ',');
    std::getline(cells, dbuv, ',');
    const double d = std::strtod(dist.c_str(), nullptr);
    const IntegralEquationPath path{std::strtod(freq.c_str(), nullptr), sections_of(radial),
                                    earth == "flat" ? Earth::flat : Earth::smooth, d};
    const double code_dbuv = 100.0 + decibels(path.attenuation(d) / d);  // 100 mV/m at 1 km
    EXPECT_NEAR(code_dbuv, std::strtod(dbuv.c_str(), nullptr), 0.002) << radial << " " << earth << " at " << d << " km";
    ++rows;
  }
  EXPECT_GE(rows, 40);
}

}  // namespace
}  // namespace dunax
