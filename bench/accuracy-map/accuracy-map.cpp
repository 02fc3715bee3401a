// The accuracy map of DUNAX's attenuation: flat_earth beside the exact
// |F(p·e^{ib})| of libcerf, over the whole input domain of a table row.
//
//   accuracy-map measure DOMAIN.csv CURVES.csv
//       evaluates every point of the domain grid (both units) into DOMAIN.csv
//       and, for a few fixed phase angles, a dense sweep of the numerical
//       distance over its whole range into CURVES.csv;
//   accuracy-map summary DOMAIN.csv [TABLE.md]
//       reads DOMAIN.csv back and prints where the results are good to
//       0.1 %, where to 1 % and where they are not, with the largest and
//       median error of each region; TABLE.md receives the same table in
//       Markdown. It also prints the jump between the two means of
//       evaluation at p = 5.
//
// The relative error of the attenuation is also that of the field strength
// and of the effective field, which are a·eff_fld/dist and field·dist/a.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "domain.h"
#include "exact-attenuation.h"
#include "propagation/attenuation.h"
#include "propagation/path.h"

namespace {

using dunax::reference::DomainPoint;

// What a result that is no result (0.0) counts as: wholly wrong.
double relative_error(double value, double exact) {
  if (!(value > 0.0)) return 1.0;
  return std::fabs(value - exact) / exact;
}

// The phase angles of the sweep: the ends of what the inputs give and a few
// between them.
constexpr double curve_phases[] = {1.1e-5, 0.01, 0.1, 0.3, 1.0, 1.678};
constexpr double p_lowest = 4.7e-6;
constexpr double p_highest = 16800.0;
constexpr int curve_points = 1200;

int measure(const char* domain_path, const char* curves_path) {
  std::FILE* domain = std::fopen(domain_path, "w");
  if (domain == nullptr) {
    std::fprintf(stderr, "accuracy-map: cannot write %s: %s\n", domain_path, std::strerror(errno));
    return 1;
  }
  std::fprintf(domain, "freq_mhz,sigma_mmho_m,epsilon,dist,unit,p,b,flat_earth,exact,rel_error\n");
  const std::vector<DomainPoint> grid = dunax::reference::domain_grid();
  for (const DomainPoint& d : grid) {
    const double value = dunax::flat_earth(d.path.p, d.path.b).value_or(0.0);
    const double exact = dunax::reference::exact_attenuation(d.path.p, d.path.b);
    std::fprintf(domain, "%.6g,%.6g,%.6g,%.6g,%s,%.17g,%.17g,%.17g,%.17g,%.6e\n", d.freq, d.sigma,
                 d.epsilon, d.dist, d.kdist == dunax::kdist_metric ? "km" : "mi", d.path.p,
                 d.path.b, value, exact, relative_error(value, exact));
  }
  if (std::fclose(domain) != 0) return 1;

  std::FILE* curves = std::fopen(curves_path, "w");
  if (curves == nullptr) {
    std::fprintf(stderr, "accuracy-map: cannot write %s: %s\n", curves_path, std::strerror(errno));
    return 1;
  }
  std::fprintf(curves, "b,p,flat_earth,exact,rel_error\n");
  for (const double b : curve_phases) {
    for (int i = 0; i < curve_points; ++i) {
      const double t = static_cast<double>(i) / (curve_points - 1);
      const double p = i == curve_points - 1 ? p_highest : p_lowest * std::pow(p_highest / p_lowest, t);
      const double value = dunax::flat_earth(p, b).value_or(0.0);
      const double exact = dunax::reference::exact_attenuation(p, b);
      std::fprintf(curves, "%.6g,%.8g,%.10g,%.10g,%.4e\n", b, p, value, exact,
                   relative_error(value, exact));
    }
  }
  if (std::fclose(curves) != 0) return 1;
  std::printf("%zu domain points to %s, %zu sweep points to %s\n", grid.size(), domain_path,
              std::size(curve_phases) * curve_points, curves_path);
  return 0;
}

struct Row {
  double freq, sigma, epsilon, km, p, b, error;
};

std::vector<Row> read_domain(const char* path) {
  std::vector<Row> rows;
  std::FILE* in = std::fopen(path, "r");
  if (in == nullptr) {
    std::fprintf(stderr, "accuracy-map: cannot read %s: %s\n", path, std::strerror(errno));
    return rows;
  }
  char line[512];
  if (std::fgets(line, sizeof line, in) == nullptr) {
    std::fclose(in);
    return rows;
  }
  while (std::fgets(line, sizeof line, in) != nullptr) {
    Row r{};
    double dist = 0.0, value = 0.0, exact = 0.0;
    char unit[8] = {};
    if (std::sscanf(line, "%lf,%lf,%lf,%lf,%7[^,],%lf,%lf,%lf,%lf,%lf", &r.freq, &r.sigma,
                    &r.epsilon, &dist, unit, &r.p, &r.b, &value, &exact, &r.error) != 10) {
      std::fprintf(stderr, "accuracy-map: %s: unreadable line: %s", path, line);
      rows.clear();
      break;
    }
    r.km = dist * (std::strcmp(unit, "km") == 0 ? dunax::kdist_metric : dunax::kdist_english);
    rows.push_back(r);
  }
  std::fclose(in);
  return rows;
}

// The smallest box in (p, b) that holds a set of points.
struct Box {
  double p_lo = INFINITY, p_hi = 0.0, b_lo = INFINITY, b_hi = 0.0;
  bool empty() const { return p_hi == 0.0; }
  void take(const Row& r) {
    p_lo = std::min(p_lo, r.p);
    p_hi = std::max(p_hi, r.p);
    b_lo = std::min(b_lo, r.b);
    b_hi = std::max(b_hi, r.b);
  }
  bool holds(const Row& r) const { return r.p >= p_lo && r.p <= p_hi && r.b >= b_lo && r.b <= b_hi; }
};

struct Region {
  std::string where;  // in p and b
  std::string means;  // the means of evaluation and what limits it there
  std::vector<const Row*> rows;
  double min_sigma = INFINITY, max_sigma = 0.0, min_km = INFINITY, max_km = 0.0;
};

double median_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string percent(double e) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2g %%", 100.0 * e);
  return text;
}

const char* verdict(double max_error) {
  if (max_error < 1e-3) return "to 0.1 %";
  if (max_error < 1e-2) return "to 1 %";
  return "worse than 1 %";
}

// A bound to three significant digits, rounded outwards (up for an upper
// bound) so that the stated region still holds every point of its box.
std::string bound(double v, bool upper) {
  const double unit = std::pow(10.0, std::floor(std::log10(v)) - 2.0);
  const double rounded = (upper ? std::ceil(v / unit) : std::floor(v / unit)) * unit;
  char text[64];
  std::snprintf(text, sizeof text, rounded >= 1000.0 ? "%.0f" : "%.3g", rounded);
  return text;
}

// The jump of flat_earth where it changes its means at p = 5.
void print_jump() {
  const double below = std::nextafter(dunax::series_limit, 0.0);
  std::printf("\njump at p = 5, |continued fraction(5) - series(just below 5)| / exact(5):\n");
  for (const double b : {1.1e-5, 0.01, 0.05, 0.1, 0.2, 0.3, 0.5, 1.0, 1.5, 1.678}) {
    const double jump = std::fabs(dunax::flat_earth(dunax::series_limit, b).value_or(0.0) - dunax::flat_earth(below, b).value_or(0.0)) /
                        dunax::reference::exact_attenuation(dunax::series_limit, b);
    std::printf("  b = %-8g %.2e\n", b, jump);
  }
  double largest = 0.0, at = 0.0;
  for (int i = 0; i <= 2000; ++i) {
    const double b = 1.1e-5 * std::pow(1.678 / 1.1e-5, i / 2000.0);
    const double jump = std::fabs(dunax::flat_earth(dunax::series_limit, b).value_or(0.0) - dunax::flat_earth(below, b).value_or(0.0)) /
                        dunax::reference::exact_attenuation(dunax::series_limit, b);
    if (jump > largest) {
      largest = jump;
      at = b;
    }
  }
  std::printf("  largest for b from 1.1e-5 to 1.678: %.2e at b = %.3g\n", largest, at);
}

// Along a few paths at 1 MHz over ground of dielectric constant 15, in miles:
// where on the path the error passes 1 %, and its largest value.
void print_paths() {
  std::printf("\nalong paths at 1 MHz, dielectric constant 15, 1 to 1000 mi:\n");
  for (const double sigma : {2.0, 8.0, 15.0, 30.0}) {
    double worst = 0.0, worst_signed = 0.0, worst_at = 0.0, from = 0.0, to = 0.0;
    for (double mi = 1.0; mi <= 1000.0; mi *= 1.001) {
      const auto path = dunax::path_parameters(1.0, sigma, 15.0, mi, dunax::kdist_english);
      const double value = dunax::flat_earth(path.p, path.b).value_or(0.0);
      const double exact = dunax::reference::exact_attenuation(path.p, path.b);
      const double e = relative_error(value, exact);
      if (e > worst) {
        worst = e;
        worst_signed = (value - exact) / exact;
        worst_at = mi;
      }
      if (e >= 1e-2) {
        if (from == 0.0) from = mi;
        to = mi;
      }
    }
    const double b = dunax::path_parameters(1.0, sigma, 15.0, 1.0, dunax::kdist_english).b;
    std::printf("  sigma %4g mmho/m (b = %.3f): largest %+.2e at %.1f mi", sigma, b, worst_signed,
                worst_at);
    if (from > 0.0)
      std::printf("; above 1 %% from %.1f to %.1f mi\n", from, to);
    else
      std::printf("; never above 1 %%\n");
  }
}

int summary(const char* domain_path, const char* table_path) {
  const std::vector<Row> rows = read_domain(domain_path);
  if (rows.empty()) {
    std::fprintf(stderr, "accuracy-map: no points in %s\n", domain_path);
    return 1;
  }

  // Where the errors pass 1 %, and where 0.1 %: near p = 5 at small phase,
  // where 48 levels of the continued fraction are too few, and at the
  // largest p, where the error of the stored pi has grown with p. The two
  // causes lie decades apart; p = 1000 separates them.
  constexpr double causes_apart = 1000.0;
  Box worse, near_split, far_out;
  for (const Row& r : rows) {
    if (r.error >= 1e-2) worse.take(r);
    if (r.error >= 1e-3 && r.p < causes_apart) near_split.take(r);
    if (r.error >= 1e-3 && r.p >= causes_apart) far_out.take(r);
  }
  if (!worse.empty()) worse.p_lo = dunax::series_limit;
  if (!near_split.empty()) near_split.p_lo = dunax::series_limit;

  std::vector<Region> regions(5);
  regions[0].where = "p < 5, any b";
  regions[0].means = "series";
  regions[1].where = "5 <= p <= " + bound(worse.p_hi, true) + ", b <= " + bound(worse.b_hi, true);
  regions[1].means = "continued fraction; its 48 levels are too few at small phase";
  regions[2].where = "5 <= p <= " + bound(near_split.p_hi, true) + ", b <= " +
                     bound(near_split.b_hi, true) + ", outside the row above";
  regions[2].means = "continued fraction; the same cause, smaller";
  regions[3].where = "p >= " + bound(far_out.p_lo, false) + ", b >= " + bound(far_out.b_lo, false);
  regions[3].means = "continued fraction; the stored pi 3.1415927, error about 2p(3.1415927 - pi) sin b";
  regions[4].where = "every other p >= 5";
  regions[4].means = "continued fraction";
  for (const Row& r : rows) {
    int k = 4;
    if (r.p < dunax::series_limit)
      k = 0;
    else if (!worse.empty() && worse.holds(r))
      k = 1;
    else if (!near_split.empty() && near_split.holds(r))
      k = 2;
    else if (!far_out.empty() && far_out.holds(r))
      k = 3;
    Region& g = regions[k];
    g.rows.push_back(&r);
    g.min_sigma = std::min(g.min_sigma, r.sigma);
    g.max_sigma = std::max(g.max_sigma, r.sigma);
    g.min_km = std::min(g.min_km, r.km);
    g.max_km = std::max(g.max_km, r.km);
  }

  std::FILE* md = nullptr;
  if (table_path != nullptr) {
    md = std::fopen(table_path, "w");
    if (md == nullptr) {
      std::fprintf(stderr, "accuracy-map: cannot write %s: %s\n", table_path, std::strerror(errno));
      return 1;
    }
    std::fprintf(md,
                 "| Numerical distance p, phase b | Evaluated by | Grid points | Largest error | "
                 "Median error | Good |\n|---|---|--:|--:|--:|---|\n");
  }
  std::printf("relative error of flat_earth against the exact attenuation, %zu points of %s\n\n",
              rows.size(), domain_path);
  std::printf("%-52s %7s %9s %9s %10s  %-12s %s\n", "where", "points", "max", "median", "good", "above 1 %",
              "means");
  for (const Region& g : regions) {
    if (g.rows.empty()) continue;
    std::vector<double> errors;
    std::size_t above_1 = 0;
    for (const Row* r : g.rows) {
      errors.push_back(r->error);
      if (r->error >= 1e-2) ++above_1;
    }
    const double max_error = *std::max_element(errors.begin(), errors.end());
    const double median = median_of(errors);
    std::printf("%-52s %7zu %9.3e %9.3e %10s  %-12zu %s\n", g.where.c_str(), g.rows.size(), max_error,
                median, verdict(max_error), above_1, g.means.c_str());
    std::printf("%-52s conductivity %.3g to %.4g mmho/m, distance %.4g to %.5g km\n", "", g.min_sigma,
                g.max_sigma, g.min_km, g.max_km);
    if (md != nullptr) {
      std::string where = g.where;
      for (std::size_t at; (at = where.find("<=")) != std::string::npos;) where.replace(at, 2, "≤");
      for (std::size_t at; (at = where.find(">=")) != std::string::npos;) where.replace(at, 2, "≥");
      std::fprintf(md, "| %s | %s | %zu | %s | %s | %s |\n", where.c_str(), g.means.c_str(), g.rows.size(),
                   percent(max_error).c_str(), percent(median).c_str(), verdict(max_error));
    }
  }
  if (md != nullptr && std::fclose(md) != 0) return 1;
  print_jump();
  print_paths();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "measure") == 0) return measure(argv[2], argv[3]);
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "summary") == 0)
    return summary(argv[2], argc == 4 ? argv[3] : nullptr);
  std::fprintf(stderr,
               "usage: accuracy-map measure DOMAIN.csv CURVES.csv\n"
               "       accuracy-map summary DOMAIN.csv [TABLE.md]\n");
  return 2;
}
