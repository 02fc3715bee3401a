#include "worst-search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "exact-attenuation.h"
#include "propagation/attenuation.h"

namespace dunax::accuracy {

namespace {

// The ranges of the inputs; the distance's is the unit's.
constexpr double freq_lo = 0.5, freq_hi = 2.0;
constexpr double sigma_lo = 0.1, sigma_hi = 5000.0;
constexpr double epsilon_lo = 1.0, epsilon_hi = 100.0;

// The inputs as four coordinates in [0, 1], the frequency linear and the
// others logarithmic, for the local search.
using Coords = std::array<double, 4>;

double along(double lo, double hi, double t) { return std::clamp(lo * std::pow(hi / lo, t), lo, hi); }
double where(double lo, double hi, double v) { return std::log(v / lo) / std::log(hi / lo); }

Coords coords_of(const Inputs& in) {
  return {(in.freq - freq_lo) / (freq_hi - freq_lo), where(sigma_lo, sigma_hi, in.sigma),
          where(epsilon_lo, epsilon_hi, in.epsilon), where(in.unit->shortest, in.unit->longest, in.dist)};
}

Inputs inputs_at(const Coords& c, const Unit& unit) {
  return {std::clamp(freq_lo + (freq_hi - freq_lo) * c[0], freq_lo, freq_hi), along(sigma_lo, sigma_hi, c[1]),
          along(epsilon_lo, epsilon_hi, c[2]), along(unit.shortest, unit.longest, c[3]), &unit};
}

// The decimals that a cell of 7 characters leaves a value.
int decimals_of(double v) {
  const int whole = std::max(1, static_cast<int>(std::floor(std::log10(v))) + 1);
  return std::max(0, 6 - whole);
}

// v rounded to d decimals, read back as the program reads the text.
double read_back(double v, int d) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", d, v);
  return std::strtod(text, nullptr);
}

// Hill climbing by random steps in the coordinates, the step doubled on a
// success and shrunk on a failure (about one success in five), started again
// with a larger step each time it has shrunk to nothing.
Scored climb(const Score& score, Scored from, std::mt19937_64& random) {
  constexpr int budget = 4000;
  std::normal_distribution<double> normal(0.0, 1.0);
  double step = 0.01;
  for (int i = 0; i < budget; ++i) {
    Coords c = coords_of(from.point.in);
    for (double& x : c) x = std::clamp(x + step * normal(random), 0.0, 1.0);
    const Point next = measure(inputs_at(c, *from.point.in.unit));
    const std::optional<double> s = score(next);
    if (s && *s > from.score) {
      from = {next, *s};
      step = std::min(2.0 * step, 0.1);
    } else {
      step *= 0.84;
    }
    if (step < 1e-13) step = 0.003;
  }
  return from;
}

// A dense random search around a point: many inputs drawn in a box around
// it, moving to the best while one is better, the box made smaller when none
// is. Where the error is a saw-tooth (the series' term count changes from
// tooth to tooth) it reaches the best tooth that a climb cannot.
Scored comb(const Score& score, Scored from, std::mt19937_64& random) {
  constexpr int draws = 20000;
  std::uniform_real_distribution<double> offset(-1.0, 1.0);
  for (double half_width = 0.03; half_width > 1e-7;) {
    const Coords centre = coords_of(from.point.in);
    bool moved = false;
    for (int i = 0; i < draws; ++i) {
      Coords c = centre;
      for (double& x : c) x = std::clamp(x + half_width * offset(random), 0.0, 1.0);
      const Point next = measure(inputs_at(c, *from.point.in.unit));
      const std::optional<double> s = score(next);
      if (s && *s > from.score) {
        from = {next, *s};
        moved = true;
      }
    }
    if (!moved) half_width /= 3.0;
  }
  return from;
}

bool in_ranges(const Inputs& in) {
  return in.freq >= freq_lo && in.freq <= freq_hi && in.sigma >= sigma_lo && in.sigma <= sigma_hi &&
         in.epsilon >= epsilon_lo && in.epsilon <= epsilon_hi && in.dist >= in.unit->shortest &&
         in.dist <= in.unit->longest;
}

// The k-th of the 625 neighbours of typed inputs: each input moved by -2 to
// +2 in its last digit, the digits of k in base 5 saying by how much.
Inputs neighbour(Inputs in, int k) {
  for (double* v : {&in.freq, &in.sigma, &in.epsilon, &in.dist}) {
    const int d = decimals_of(*v);
    *v = read_back(*v + (k % 5 - 2) * std::pow(10.0, -d), d);
    k /= 5;
  }
  return in;
}

// The best row of typed inputs near a point: its inputs rounded as a cell
// takes them, then moved by up to two in their last digits while that helps.
std::optional<Scored> typed_near(const Score& score, const Inputs& near) {
  const Inputs start{typed(near.freq), typed(near.sigma), typed(near.epsilon), typed(near.dist), near.unit};
  std::optional<Scored> best;
  for (int round = 0; round < 100; ++round) {
    const std::optional<Scored> before = best;
    for (int k = 0; k < 625; ++k) {
      const Inputs in = neighbour(before ? before->point.in : start, k);
      if (!in_ranges(in)) continue;
      const Point p = measure(in);
      const std::optional<double> s = score(p);
      if (s && (!best || *s > best->score)) best = Scored{p, *s};
    }
    if (!best || (before && best->score == before->score)) break;
  }
  return best;
}

}  // namespace

double relative_error(double value, double exact) {
  if (!(value > 0.0)) return 1.0;
  return std::fabs(value - exact) / exact;
}

Point measure(const Inputs& in) {
  const PathParameters path = path_parameters(in.freq, in.sigma, in.epsilon, in.dist, in.unit->kdist);
  const double value = flat_earth(path.p, path.b).value_or(0.0);
  return {in, path, relative_error(value, reference::exact_attenuation(path.p, path.b))};
}

Inputs random_inputs(std::mt19937_64& random, const Unit& unit) {
  std::uniform_real_distribution<double> unit_interval(0.0, 1.0);
  const auto coordinate = [&] {
    const double u = unit_interval(random);
    if (u < 1.0 / 16.0) return 0.0;
    if (u < 1.0 / 8.0) return 1.0;
    return unit_interval(random);
  };
  Coords c;
  for (double& x : c) x = coordinate();
  return inputs_at(c, unit);
}

WorstSearch::Cell WorstSearch::cell_of(const Point& point) {
  return {static_cast<int>(std::floor(8.0 * std::log10(point.path.p))),
          static_cast<int>(std::floor(20.0 * point.path.b))};
}

void WorstSearch::offer(const Point& point) {
  const std::optional<double> s = score_(point);
  if (!s) return;
  const auto [at, added] = best_.try_emplace(cell_of(point), Scored{point, *s});
  if (!added && *s > at->second.score) at->second = {point, *s};
}

Answer WorstSearch::answer(std::mt19937_64& random) const {
  std::vector<Scored> from;
  for (const auto& [cell, best] : best_) from.push_back(best);
  std::sort(from.begin(), from.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
  from.resize(std::min(from.size(), starts));
  Answer answer;
  std::optional<Scored> best;
  for (const Scored& start : from) {
    const Scored climbed = climb(score_, start, random);
    if (!best || climbed.score > best->score) best = climbed;
  }
  if (!best) return answer;
  best = comb(score_, *best, random);
  answer.anywhere = best->point;
  if (const std::optional<Scored> row = typed_near(score_, best->point.in)) answer.typed = row->point;
  return answer;
}

double typed(double v) {
  const double once = read_back(v, decimals_of(v));
  return read_back(once, decimals_of(once));
}

}  // namespace dunax::accuracy
