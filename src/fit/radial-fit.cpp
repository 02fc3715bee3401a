#include "fit/radial-fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "fit/field-shape.h"
#include "fit/one-dimension.h"
#include "fit/profile-threshold.h"
#include "fit/sigma-profile.h"

namespace dunax {
namespace {

constexpr int grid_per_decade = 20;
constexpr double refine_tol = 1e-10;   // ln sigma, at the minimum
constexpr double interval_tol = 1e-6;  // ln sigma, at an interval's end
// Two grid minima are two minima, not one minimum's ripple, when the residual
// rises between them this far (RMS, dB) above the higher of the two.
constexpr double rival_hump_db = 0.01;

double level_mv(double level_db) { return std::pow(10.0, level_db / 20.0); }

// The profile on the grid over ln sigma, the ends exact.
struct Grid {
  std::vector<double> x, s;
  double step;
};

Grid profile_grid(const SigmaProfile& profile) {
  const double low = std::log(lowest_sigma), high = std::log(highest_sigma);
  const int intervals = static_cast<int>(std::ceil((std::log10(highest_sigma / lowest_sigma)) * grid_per_decade));
  Grid grid{{}, {}, (high - low) / intervals};
  for (int i = 0; i <= intervals; ++i) {
    const double x = i == intervals ? high : low + i * grid.step;
    grid.x.push_back(x);
    grid.s.push_back(profile.at(x).sum_squares);
  }
  return grid;
}

struct Minimum {
  std::size_t index;  // the grid point it was found at
  double x, s;
};

std::vector<Minimum> refined_minima(const SigmaProfile& profile, const Grid& grid) {
  const std::size_t last = grid.x.size() - 1;
  std::vector<Minimum> minima;
  for (std::size_t i = 0; i <= last; ++i) {
    if (!std::isfinite(grid.s[i])) continue;
    if ((i > 0 && !(grid.s[i] < grid.s[i - 1])) || (i < last && !(grid.s[i] <= grid.s[i + 1]))) continue;
    const auto s_at = [&](double x) { return profile.at(x).sum_squares; };
    const double x = golden_minimum(s_at, grid.x[i > 0 ? i - 1 : 0], grid.x[std::min(i + 1, last)], refine_tol);
    const double s = s_at(x);
    minima.push_back(s <= grid.s[i] ? Minimum{i, x, s} : Minimum{i, grid.x[i], grid.s[i]});
  }
  return minima;
}

double rms(double s, double weight) { return std::sqrt(std::max(s, 0.0) / weight); }

std::optional<double> rival_of(const std::vector<Minimum>& minima, const Minimum& best, const Grid& grid,
                               double weight) {
  std::optional<Minimum> rival;
  for (const Minimum& m : minima) {
    if (m.index == best.index || rms(m.s, weight) - rms(best.s, weight) > rival_minimum_db) continue;
    const auto [from, to] = std::minmax(m.index, best.index);
    const double hump = *std::max_element(grid.s.begin() + from, grid.s.begin() + to + 1);
    if (rms(hump, weight) - rms(std::max(m.s, best.s), weight) < rival_hump_db) continue;
    if (!rival || m.s < rival->s) rival = m;
  }
  if (!rival) return std::nullopt;
  return std::exp(rival->x);
}

// The ends in ln sigma of the conductivities whose profile lies within
// `limit`: from the outermost grid points within it to the crossing beyond.
struct LogSpan {
  double low, high;
  bool open_low, open_high;
};

LogSpan within_limit(const SigmaProfile& profile, const Grid& grid, const Minimum& best, double limit) {
  const auto above = [&](double x) { return profile.at(x).sum_squares - limit; };
  // The end on side d (-1 low, +1 high) from grid point i, the outermost
  // within the limit on that side, or the best's own when even it is not.
  const auto end = [&](std::size_t i, int d) {
    if (grid.s[i] <= limit) {
      const double inside = i != best.index ? grid.x[i]
                            : d < 0         ? std::min(best.x, grid.x[i])
                                            : std::max(best.x, grid.x[i]);
      return bisected_crossing(above, inside, grid.x[i + d], interval_tol);
    }
    const bool beyond_best = d < 0 ? grid.x[i] < best.x : grid.x[i] > best.x;
    return bisected_crossing(above, best.x, beyond_best ? grid.x[i] : grid.x[i + d], interval_tol);
  };
  const std::size_t last = grid.x.size() - 1;
  std::size_t low_i = 0, high_i = last;
  while (low_i < best.index && !(grid.s[low_i] <= limit)) ++low_i;
  while (high_i > best.index && !(grid.s[high_i] <= limit)) --high_i;
  LogSpan span{grid.x.front(), grid.x.back(), grid.s.front() <= limit, grid.s.back() <= limit};
  if (!span.open_low) span.low = end(low_i, -1);
  if (!span.open_high) span.high = end(high_i, +1);
  return span;
}

// The span of the effective field's 68 % interval in dB: the least of
// e(sigma) - h(sigma) and the most of e(sigma) + h(sigma),
// h = sqrt((limit - S(sigma))/W), over the conductivities of `span`, each
// found on the grid's points inside it and refined by golden section between
// the neighbours of the best.
std::pair<double, double> effective_span_db(const SigmaProfile& profile, const Grid& grid, const LogSpan& span,
                                            double best_x, double limit) {
  std::vector<double> xs{span.low, best_x, span.high};
  for (const double x : grid.x)
    if (x > span.low && x < span.high) xs.push_back(x);
  std::sort(xs.begin(), xs.end());
  const auto extreme = [&](double side) {  // side +1: the most of e + h, -1: the least of e - h
    const auto value = [&](double x) {     // side·(e + side·h), to be made the most of
      const SigmaProfile::Value v = profile.at(x);
      if (!std::isfinite(v.sum_squares)) return -std::numeric_limits<double>::infinity();
      return side * v.level_db + std::sqrt(std::max(limit - v.sum_squares, 0.0) / profile.total_weight());
    };
    std::size_t k = 0;
    for (std::size_t i = 1; i < xs.size(); ++i)
      if (value(xs[i]) > value(xs[k])) k = i;
    const double x = golden_minimum([&](double y) { return -value(y); }, xs[k > 0 ? k - 1 : 0],
                                    xs[std::min(k + 1, xs.size() - 1)], interval_tol);
    return side * std::max(value(x), value(xs[k]));
  };
  return {extreme(-1.0), extreme(1.0)};
}

std::optional<RadialFit> fit_free_sigma(const SigmaProfile& profile, int n) {
  const Grid grid = profile_grid(profile);
  const std::vector<Minimum> minima = refined_minima(profile, grid);
  if (minima.empty()) return std::nullopt;
  const Minimum best =
      *std::min_element(minima.begin(), minima.end(), [](const Minimum& a, const Minimum& b) { return a.s < b.s; });
  const int free_parameters = profile.effective_free() ? 2 : 1;
  const double limit = best.s + profile_rise(best.s, n, free_parameters);
  const LogSpan span = within_limit(profile, grid, best, limit);
  const double level = profile.at(best.x).level_db;

  RadialFit fit{};
  fit.sigma = std::exp(best.x);
  fit.sigma_68 = {std::exp(span.low), std::exp(span.high), span.open_low, span.open_high};
  if (span.open_low) fit.sigma_68.low = lowest_sigma;
  if (span.open_high) fit.sigma_68.high = highest_sigma;
  fit.effective = level_mv(level);
  fit.effective_68 = {fit.effective, fit.effective};
  if (profile.effective_free()) {
    const auto [low_db, high_db] = effective_span_db(profile, grid, span, best.x, limit);
    fit.effective_68 = {level_mv(low_db), level_mv(high_db)};
  }
  fit.effective_at_low = profile.effective_free() ? level_mv(profile.at(span.low).level_db) : fit.effective;
  fit.effective_at_high = profile.effective_free() ? level_mv(profile.at(span.high).level_db) : fit.effective;
  fit.second_minimum = rival_of(minima, best, grid, profile.total_weight());
  return fit;
}

RadialFit fit_fixed_sigma(const SigmaProfile& profile, double sigma, int n) {
  const SigmaProfile::Value v = profile.at(std::log(sigma));
  const double h = std::sqrt(profile_rise(v.sum_squares, n, 1) / profile.total_weight());
  RadialFit fit{};
  fit.sigma = sigma;
  fit.sigma_68 = {sigma, sigma};
  fit.effective = level_mv(v.level_db);
  fit.effective_68 = {level_mv(v.level_db - h), level_mv(v.level_db + h)};
  fit.effective_at_low = fit.effective_68.low;
  fit.effective_at_high = fit.effective_68.high;
  return fit;
}

// The residuals' RMS and the one farthest from 0.
void add_residuals(RadialFit& fit, const RadialConstants& radial, std::span<const MeasuredPoint> points) {
  std::vector<double> dists;
  for (const MeasuredPoint& p : points) dists.push_back(p.dist);
  const std::vector<double> fitted = *fitted_fields(radial, fit.sigma, fit.effective, dists);
  double sum = 0.0, weight = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double r = 20.0 * std::log10(points[i].field / fitted[i]);
    sum += points[i].weight * r * r;
    weight += points[i].weight;
    if (std::abs(r) > std::abs(fit.max_residual_db)) fit.max_residual_db = r;
  }
  fit.rms_db = rms(sum, weight);
  fit.points_fitted = static_cast<int>(points.size());
}

}  // namespace

std::optional<RadialFit> fit_radial(const RadialConstants& radial, std::span<const MeasuredPoint> points,
                                    const FixedValues& fixed) {
  const SigmaProfile profile{radial, points, fixed.effective};
  const int n = static_cast<int>(points.size());
  std::optional<RadialFit> fit;
  if (fixed.sigma) {
    if (std::isfinite(profile.at(std::log(*fixed.sigma)).sum_squares)) fit = fit_fixed_sigma(profile, *fixed.sigma, n);
  } else {
    fit = fit_free_sigma(profile, n);
  }
  if (!fit) return std::nullopt;
  if (fixed.effective)
    fit->effective = fit->effective_68.low = fit->effective_68.high = fit->effective_at_low = fit->effective_at_high =
        *fixed.effective;
  add_residuals(*fit, radial, points);
  return fit;
}

}  // namespace dunax
