// The worst inputs of a table row for a question about the attenuation's
// error, searched anywhere in the input domain rather than on a grid: a random
// scan keeps each question's best inputs, a local search around each of them
// climbs to the worst nearby, and a last search among the inputs a cell
// takes (7 characters) gives a row that a user can type to see it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "propagation/path.h"

namespace dunax::accuracy {

struct Unit {
  const char* name;
  double kdist;
  double shortest, longest;  // the accepted distances
};
inline constexpr Unit units[] = {
    {"km", kdist_metric, 0.160934, 1609.34},
    {"mi", kdist_english, 0.1, 1000.0},
};

// A row's inputs: frequency (MHz), conductivity (mmho/m), dielectric
// constant and distance in the unit.
struct Inputs {
  double freq, sigma, epsilon, dist;
  const Unit* unit;
  double km() const { return dist * unit->kdist; }
};

// A row measured: its path and the relative error of flat_earth there.
struct Point {
  Inputs in;
  PathParameters path;
  double error;
};

Point measure(const Inputs& in);

// The relative error of a value against the exact one; a result that is no
// result (0.0) counts as wholly wrong.
double relative_error(double value, double exact);

// Inputs at random over the domain in the given unit: frequency uniform,
// conductivity, dielectric constant and distance uniform in their logarithms,
// each at one end of its range one time in eight, since the largest errors
// stand in the corners (the farthest distance over the poorest ground).
Inputs random_inputs(std::mt19937_64& random, const Unit& unit);

// What a question makes as large as it can: a score of a point, none where
// the point does not count (outside the question's region, or not past its
// threshold).
using Score = std::function<std::optional<double>(const Point&)>;

struct Scored {
  Point point;
  double score;
};

struct Answer {
  std::optional<Point> anywhere;  // the best point found anywhere
  std::optional<Point> typed;     // the best row of typed inputs near it
};

class WorstSearch {
 public:
  explicit WorstSearch(Score score) : score_(std::move(score)) {}

  // A point of the random scan.
  void offer(const Point& point);

  // The local searches from the scan's best points.
  Answer answer(std::mt19937_64& random) const;

 private:
  // The local searches start from the best point of each of the best cells
  // of the (log p, b) plane, so that they start from far apart, not all
  // from around the one best point of the scan.
  static constexpr std::size_t starts = 64;
  using Cell = std::pair<int, int>;
  static Cell cell_of(const Point& point);

  Score score_;
  std::map<Cell, Scored> best_;  // each cell's best of the scan
};

// An input as a cell takes it: the nearest value of at most 7 characters.
double typed(double v);

}  // namespace dunax::accuracy
