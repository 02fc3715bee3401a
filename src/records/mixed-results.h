// What a row over several grounds finds beside Millington's result, which
// takes the row's own columns: the equivalent-distance method's result,
// Millington's two sums, the equivalent distances and, for D, every crossing.
#pragma once

#include <optional>
#include <vector>

namespace dunax {

// A distance at which the field passes the wanted value, outward.
struct Crossing {
  double dist;  // in the row's unit
  bool rising;  // the field comes up through the wanted value: the coverage starts again
};

// The same row by the path's integral equation, with --integral.
struct IntegralResults {
  std::optional<double> value;      // G, E: the quantity; D: the first falling crossing, none when there is none
  std::optional<double> field;      // G, E: its field, mV/m
  std::vector<Crossing> crossings;  // D: every crossing of its field, nearest first
};

struct MixedResults {
  // The quantity the row finds by the equivalent-distance method, and its
  // field in mV/m; for D none when its field does not fall to the row's
  // within the range, and the row still has its result.
  std::optional<double> equivalent, equivalent_field;
  double forward_field = 0;                  // mV/m, Millington's sum from the transmitter, E_R
  double reverse_field = 0;                  // mV/m, and from the receiver, E_T
  std::vector<double> equivalent_distances;  // at each boundary, in the row's unit
  std::optional<double> outer_distance;      // D: the last falling crossing, none when the field ends above
  std::vector<Crossing> crossings;           // D: every crossing of Millington's field, nearest first
  std::optional<IntegralResults> integral;   // with --integral, when its field has a value wherever the row needs one
};

}  // namespace dunax
