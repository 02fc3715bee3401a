// The accuracy map of DUNAX's attenuation: flat_earth beside the exact
// |F(p·e^{ib})| of libcerf, over the whole input domain of a table row.
//
//   accuracy-map measure DOMAIN.csv CURVES.csv PATHS.csv
//       evaluates every point of the domain grid (both units) into DOMAIN.csv,
//       for a few fixed phase angles a dense sweep of the numerical distance
//       over its whole range into CURVES.csv, and along paths at 1 MHz over
//       typical grounds the error against the distance in km and in miles
//       into PATHS.csv;
//   accuracy-map scan [POINTS [TABLE.md]]
//       draws POINTS inputs (2,000,000 by default, a fixed seed) at random
//       over the whole input domain, off the grid, and from the worst of them
//       searches the inputs around for the worst anywhere: the largest error
//       in each region of the means of evaluation, and how near, how low in
//       frequency and over how good a ground the error can pass 0.1 %; each
//       with a row of typed inputs that shows it. What holds everywhere, not
//       only at the grid's points; TABLE.md receives it in Markdown;
//   accuracy-map summary DOMAIN.csv [TABLE.md]
//       reads DOMAIN.csv back and prints, for each region of the means of
//       evaluation, the largest and median error and whether it is good to
//       0.1 % or to 1 %; TABLE.md receives the same table in Markdown. It
//       also prints how many points pass 0.1 % and 1 %, the largest jump at
//       each switch between the two means, and along the paths the largest
//       error and the largest rise of the attenuation with distance.
//
// The relative error of the attenuation is also that of the field strength
// and of the effective field, which are a·eff_fld/dist and field·dist/a.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "domain.h"
#include "exact-attenuation.h"
#include "propagation/attenuation.h"
#include "propagation/path.h"
#include "worst-search.h"

namespace {

using dunax::accuracy::Point;
using dunax::accuracy::relative_error;
using dunax::accuracy::Score;
using dunax::accuracy::Unit;
using dunax::accuracy::units;
using dunax::accuracy::WorstSearch;
using dunax::reference::DomainPoint;

// The phase angles of the sweep: the ends of what the inputs give and a few
// between them.
constexpr double curve_phases[] = {1.1e-5, 0.01, 0.1, 0.3, 1.0, 1.678};
constexpr double p_lowest = 4.7e-6;
constexpr double p_highest = 16800.0;
constexpr int curve_points = 1200;

// Typical grounds, at 1 MHz, for the error along a path.
struct Ground {
  const char* name;
  double sigma;  // mmho/m
  double epsilon;
};
constexpr Ground grounds[] = {
    {"sea", 5000.0, 80.0},
    {"good land", 30.0, 15.0},
    {"average land", 8.0, 15.0},
    {"poor land", 2.0, 15.0},
};
constexpr double path_freq = 1.0;

constexpr int path_points = 600;

// The distances of a path, log-spaced over the accepted range.
double path_distance(const Unit& unit, int i) {
  if (i == path_points - 1) return unit.longest;
  return unit.shortest * std::pow(unit.longest / unit.shortest, static_cast<double>(i) / (path_points - 1));
}

int measure_paths(const char* paths_path) {
  std::FILE* paths = std::fopen(paths_path, "w");
  if (paths == nullptr) {
    std::fprintf(stderr, "accuracy-map: cannot write %s: %s\n", paths_path, std::strerror(errno));
    return 1;
  }
  std::fprintf(paths, "ground,unit,dist,p,b,flat_earth,exact,rel_error\n");
  for (const Ground& g : grounds) {
    for (const Unit& unit : units) {
      for (int i = 0; i < path_points; ++i) {
        const double dist = path_distance(unit, i);
        const auto path = dunax::path_parameters(path_freq, g.sigma, g.epsilon, dist, unit.kdist);
        const double value = dunax::flat_earth(path.p, path.b).value_or(0.0);
        const double exact = dunax::reference::exact_attenuation(path.p, path.b);
        std::fprintf(paths, "%s,%s,%.6g,%.8g,%.8g,%.10g,%.10g,%.4e\n", g.name, unit.name, dist, path.p, path.b, value,
                     exact, relative_error(value, exact));
      }
    }
  }
  if (std::fclose(paths) != 0) return 1;
  std::printf("%zu path points to %s\n", std::size(grounds) * std::size(units) * path_points, paths_path);
  return 0;
}

int measure(const char* domain_path, const char* curves_path, const char* paths_path) {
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
    std::fprintf(domain, "%.6g,%.6g,%.6g,%.6g,%s,%.17g,%.17g,%.17g,%.17g,%.6e\n", d.freq, d.sigma, d.epsilon, d.dist,
                 d.kdist == dunax::kdist_metric ? "km" : "mi", d.path.p, d.path.b, value, exact,
                 relative_error(value, exact));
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
      std::fprintf(curves, "%.6g,%.8g,%.10g,%.10g,%.4e\n", b, p, value, exact, relative_error(value, exact));
    }
  }
  if (std::fclose(curves) != 0) return 1;
  std::printf("%zu domain points to %s, %zu sweep points to %s\n", grid.size(), domain_path,
              std::size(curve_phases) * curve_points, curves_path);
  return measure_paths(paths_path);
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
    if (std::sscanf(line, "%lf,%lf,%lf,%lf,%7[^,],%lf,%lf,%lf,%lf,%lf", &r.freq, &r.sigma, &r.epsilon, &dist, unit,
                    &r.p, &r.b, &value, &exact, &r.error) != 10) {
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
  if (max_error <= 1e-3) return "to 0.1 %";
  if (max_error <= 1e-2) return "to 1 %";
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

// A text as the docs' tables write it: <= and >= as their signs.
std::string markdown(std::string text) {
  for (std::size_t at; (at = text.find("<=")) != std::string::npos;) text.replace(at, 2, "≤");
  for (std::size_t at; (at = text.find(">=")) != std::string::npos;) text.replace(at, 2, "≥");
  return text;
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The largest jump of flat_earth across one switch between its two means,
// relative to the exact value, over a sweep of the switch's edge.
struct Jump {
  double largest = 0.0;
  double p = 0.0, b = 0.0;
  void take(double before, double after, double p_at, double b_at) {
    const double j = std::fabs(after - before) / dunax::reference::exact_attenuation(p_at, b_at);
    if (j > largest) {
      largest = j;
      p = p_at;
      b = b_at;
    }
  }
};

// The switches: at p = 5 from the corner's phase up, at the corner's p for
// the phases below the corner's b, and along the corner's b for its p.
void print_jumps() {
  const double five = dunax::series_limit;
  const double corner_p = dunax::small_phase_series_limit;
  const double corner_b = dunax::small_phase_limit;
  std::printf(
      "\nlargest jump at each switch between series and continued fraction, "
      "|after - before| / exact:\n");
  Jump at_five, at_corner_p, at_corner_b;
  for (int i = 0; i <= 4000; ++i) {
    const double b = corner_b + (1.678 - corner_b) * i / 4000.0;
    at_five.take(dunax::flat_earth(std::nextafter(five, 0.0), b).value_or(0.0),
                 dunax::flat_earth(five, b).value_or(0.0), five, b);
  }
  for (int i = 0; i <= 4000; ++i) {
    const double b = std::min(1.1e-5 * std::pow(corner_b / 1.1e-5, i / 4000.0), std::nextafter(corner_b, 0.0));
    at_corner_p.take(dunax::flat_earth(std::nextafter(corner_p, 0.0), b).value_or(0.0),
                     dunax::flat_earth(corner_p, b).value_or(0.0), corner_p, b);
  }
  for (int i = 0; i < 4000; ++i) {
    const double p = five + (corner_p - five) * i / 4000.0;
    at_corner_b.take(dunax::flat_earth(p, std::nextafter(corner_b, 0.0)).value_or(0.0),
                     dunax::flat_earth(p, corner_b).value_or(0.0), p, corner_b);
  }
  std::printf("  p = %g, b from %g to 1.678:   %.2e at b = %.4g\n", five, corner_b, at_five.largest, at_five.b);
  std::printf("  p = %g, b from 1.1e-5 to %g: %.2e at b = %.4g\n", corner_p, corner_b, at_corner_p.largest,
              at_corner_p.b);
  std::printf("  b = %g, p from %g to %g:     %.2e at p = %.4g\n", corner_b, five, corner_p, at_corner_b.largest,
              at_corner_b.p);
}

// Along the paths at 1 MHz: the largest error, and the largest rise of the
// attenuation above its lowest value nearer the transmitter (the exact
// attenuation never rises with distance).
void print_paths() {
  std::printf("\nalong paths at %g MHz, both units, every accepted distance (%d points a path):\n", path_freq,
              20 * path_points);
  for (const Ground& g : grounds) {
    for (const Unit& unit : units) {
      double worst = 0.0, worst_signed = 0.0, worst_at = 0.0, lowest = 2.0, rise = 0.0, rise_at = 0.0;
      double first = 0.0, last = 0.0;
      const int points = 20 * path_points;
      for (int i = 0; i < points; ++i) {
        const double dist = i == points - 1 ? unit.longest
                                            : unit.shortest * std::pow(unit.longest / unit.shortest,
                                                                       static_cast<double>(i) / (points - 1));
        const auto path = dunax::path_parameters(path_freq, g.sigma, g.epsilon, dist, unit.kdist);
        const double value = dunax::flat_earth(path.p, path.b).value_or(0.0);
        const double exact = dunax::reference::exact_attenuation(path.p, path.b);
        if (i == 0) first = value;
        last = value;
        const double e = relative_error(value, exact);
        if (e > worst) {
          worst = e;
          worst_signed = (value - exact) / exact;
          worst_at = dist;
        }
        if (value / lowest - 1.0 > rise) {
          rise = value / lowest - 1.0;
          rise_at = dist;
        }
        lowest = std::min(lowest, value);
      }
      std::printf("  %-12s (sigma %4g, epsilon %2g) %s: largest error %+.2e (%.1g dB) at %.4g %s; largest rise %.2e",
                  g.name, g.sigma, g.epsilon, unit.name, worst_signed, 20.0 * std::log10(1.0 + worst), worst_at,
                  unit.name, rise);
      if (rise > 0.0) std::printf(" at %.4g %s", rise_at, unit.name);
      std::printf("; |F| %.4f at %g to %.4f at %g %s\n", first, unit.shortest, last, unit.longest, unit.name);
    }
  }
}

int summary(const char* domain_path, const char* table_path) {
  const std::vector<Row> rows = read_domain(domain_path);
  if (rows.empty()) {
    std::fprintf(stderr, "accuracy-map: no points in %s\n", domain_path);
    return 1;
  }

  // Far out the error of the stored pi grows with p past 0.1 %: the box of
  // the points that pass 0.1 % there.
  constexpr double far_out_from = 1000.0;
  Box far_out;
  std::size_t above_tenth = 0, above_one = 0;
  double largest_below_far = 0.0;
  constexpr double accurate_p_limit = 11500.0;
  for (const Row& r : rows) {
    if (r.error > 1e-3) ++above_tenth;
    if (r.error > 1e-2) ++above_one;
    if (r.p < accurate_p_limit) largest_below_far = std::max(largest_below_far, r.error);
    if (r.error > 1e-3 && r.p >= far_out_from) far_out.take(r);
  }

  std::vector<Region> regions(4);
  regions[0].where = "p < " + number(dunax::series_limit) + ", any b";
  regions[0].means = "series";
  regions[1].where = number(dunax::series_limit) + " <= p < " + number(dunax::small_phase_series_limit) + ", b < " +
                     number(dunax::small_phase_limit);
  regions[1].means = "series; the continued fraction has not settled at this small phase";
  if (!far_out.empty()) {
    regions[2].where = "p >= " + bound(far_out.p_lo, false) + ", b >= " + bound(far_out.b_lo, false);
    regions[2].means = "continued fraction; the stored pi 3.1415927, error about 2p(3.1415927 - pi) sin b";
  }
  regions[3].where = "every other p >= " + number(dunax::series_limit);
  regions[3].means = "continued fraction";
  for (const Row& r : rows) {
    int k = 3;
    if (r.p < dunax::series_limit)
      k = 0;
    else if (dunax::evaluated_by_series(r.p, r.b))
      k = 1;
    else if (!far_out.empty() && far_out.holds(r))
      k = 2;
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
  std::printf("relative error of flat_earth against the exact attenuation, %zu points of %s\n\n", rows.size(),
              domain_path);
  std::printf("%-52s %7s %9s %9s %10s  %-12s %s\n", "where", "points", "max", "median", "good", "above 1 %", "means");
  for (const Region& g : regions) {
    if (g.rows.empty()) continue;
    std::vector<double> errors;
    std::size_t above_1 = 0;
    for (const Row* r : g.rows) {
      errors.push_back(r->error);
      if (r->error > 1e-2) ++above_1;
    }
    const double max_error = *std::max_element(errors.begin(), errors.end());
    const double median = median_of(errors);
    std::printf("%-52s %7zu %9.3e %9.3e %10s  %-12zu %s\n", g.where.c_str(), g.rows.size(), max_error, median,
                verdict(max_error), above_1, g.means.c_str());
    std::printf("%-52s conductivity %.3g to %.4g mmho/m, distance %.4g to %.5g km\n", "", g.min_sigma, g.max_sigma,
                g.min_km, g.max_km);
    if (md != nullptr) {
      std::fprintf(md, "| %s | %s | %zu | %s | %s | %s |\n", markdown(g.where).c_str(), g.means.c_str(), g.rows.size(),
                   percent(max_error).c_str(), percent(median).c_str(), verdict(max_error));
    }
  }
  if (md != nullptr && std::fclose(md) != 0) return 1;
  std::printf("\npoints above 0.1 %%: %zu, above 1 %%: %zu; largest error below p = %g: %.3e\n", above_tenth, above_one,
              accurate_p_limit, largest_below_far);
  print_jumps();
  print_paths();
  return 0;
}

// The questions about the error that the docs answer, each asked anywhere
// in the domain: the largest error in a region, or how near the transmitter,
// over how good a ground, an error above 0.1 % can come.
enum class Asks { error, p, km, freq, sigma, epsilon };

struct Question {
  const char* what;
  Asks asks;
  Score score;
};

constexpr double near_p = 10000.0;
constexpr double tenth = 1e-3;

std::vector<Question> questions() {
  const auto in = [](auto region) {
    return [region](const Point& x) -> std::optional<double> {
      if (!region(x.path.p, x.path.b)) return std::nullopt;
      return x.error;
    };
  };
  const auto beyond_tenth = [](auto measure) {
    return [measure](const Point& x) -> std::optional<double> {
      if (!(x.error > tenth)) return std::nullopt;
      return measure(x);
    };
  };
  return {
      {"largest error anywhere", Asks::error, in([](double, double) { return true; })},
      {"largest error below p = 10,000", Asks::error, in([](double p, double) { return p < near_p; })},
      {"largest error of the series below p = 5", Asks::error,
       in([](double p, double) { return p < dunax::series_limit; })},
      {"largest error of the series at small phase, 5 <= p < 12.2, b < 0.27", Asks::error,
       in([](double p, double b) { return p >= dunax::series_limit && dunax::evaluated_by_series(p, b); })},
      {"smallest p with an error above 0.1 %", Asks::p, beyond_tenth([](const Point& x) { return -x.path.p; })},
      {"nearest distance with an error above 0.1 %", Asks::km, beyond_tenth([](const Point& x) { return -x.in.km(); })},
      {"lowest frequency with an error above 0.1 %", Asks::freq,
       beyond_tenth([](const Point& x) { return -x.in.freq; })},
      {"largest conductivity with an error above 0.1 %", Asks::sigma,
       beyond_tenth([](const Point& x) { return x.in.sigma; })},
      {"largest dielectric constant with an error above 0.1 %", Asks::epsilon,
       beyond_tenth([](const Point& x) { return x.in.epsilon; })},
  };
}

// A whole number as the docs write it: from five digits up, its thousands
// set off by commas.
std::string grouped(double v) {
  const std::string digits = std::to_string(static_cast<long long>(v));
  if (digits.size() < 5) return digits;
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// The answer as the docs give it: an error rounded up, a threshold rounded
// towards the side where the error stays within 0.1 %.
std::string figure(Asks asks, const Point& x) {
  switch (asks) {
    case Asks::error: return bound(100.0 * x.error, true) + " %";
    case Asks::p: return "p = " + grouped(std::floor(x.path.p));
    case Asks::km:
      return grouped(std::floor(x.in.km())) + " km (" + grouped(std::floor(x.in.km() / dunax::kdist_english)) + " mi)";
    case Asks::freq: return bound(x.in.freq, false) + " MHz";
    case Asks::sigma: return bound(x.in.sigma, true) + " mmho/m";
    case Asks::epsilon: return bound(x.in.epsilon, true);
  }
  return "?";
}

std::string row_text(const Point& x) {
  char text[160];
  std::snprintf(text, sizeof text, "%.7g MHz, %.7g mmho/m, %.7g, %.7g %s: %.4f %%", x.in.freq, x.in.sigma, x.in.epsilon,
                x.in.dist, x.in.unit->name, 100.0 * x.error);
  return text;
}

std::string where_text(const Point& x) {
  char text[64];
  std::snprintf(text, sizeof text, "p = %#.6g, b = %.4f", x.path.p, x.path.b);
  return text;
}

// One question's answer, printed, and as a row of the Markdown table when
// there is one.
void report(const Question& q, const dunax::accuracy::Answer& a, std::FILE* md) {
  if (!a.anywhere) {
    std::printf("  %s: none found\n", q.what);
    return;
  }
  const std::string found = figure(q.asks, *a.anywhere);
  const std::string where = where_text(*a.anywhere);
  const std::string typed = a.typed ? row_text(*a.typed) : "none typed";
  std::printf("  %s: %s at %s (%s); typed: %s\n", q.what, found.c_str(), where.c_str(), row_text(*a.anywhere).c_str(),
              typed.c_str());
  if (md == nullptr) return;
  std::string what = markdown(q.what);
  what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
  std::fprintf(md, "| %s | %s | %s | %s |\n", what.c_str(), found.c_str(), where.c_str(), typed.c_str());
}

// Every question's search fed by one random scan of POINTS inputs (a fixed
// seed, both units), then its local searches; printed, and written as a
// Markdown table to TABLE.md when named.
int scan(long points, const char* table_path) {
  std::mt19937_64 random(20260101);
  const std::vector<Question> asked = questions();
  std::vector<WorstSearch> searches;
  for (const Question& q : asked) searches.emplace_back(q.score);
  for (long i = 0; i < points; ++i) {
    const Point x = dunax::accuracy::measure(dunax::accuracy::random_inputs(random, units[i % 2]));
    for (WorstSearch& s : searches) s.offer(x);
  }
  std::FILE* md = nullptr;
  if (table_path != nullptr && (md = std::fopen(table_path, "w")) == nullptr) {
    std::fprintf(stderr, "accuracy-map: cannot write %s: %s\n", table_path, std::strerror(errno));
    return 1;
  }
  if (md != nullptr)
    std::fprintf(md,
                 "| Anywhere in the input ranges | Found, rounded to the safe side | Where | A row that shows it |\n"
                 "|---|--:|---|---|\n");
  std::printf("%ld random inputs, then a local search around the worst for each question:\n", points);
  for (std::size_t k = 0; k < asked.size(); ++k) report(asked[k], searches[k].answer(random), md);
  if (md != nullptr && std::fclose(md) != 0) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "measure") == 0) return measure(argv[2], argv[3], argv[4]);
  if (argc >= 2 && argc <= 4 && std::strcmp(argv[1], "scan") == 0)
    return scan(argc >= 3 ? std::atol(argv[2]) : 2000000L, argc == 4 ? argv[3] : nullptr);
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "summary") == 0)
    return summary(argv[2], argc == 4 ? argv[3] : nullptr);
  std::fprintf(stderr,
               "usage: accuracy-map measure DOMAIN.csv CURVES.csv PATHS.csv\n"
               "       accuracy-map scan [POINTS [TABLE.md]]\n"
               "       accuracy-map summary DOMAIN.csv [TABLE.md]\n");
  return 2;
}
