// A row just computed, with its field against distance over the flat and the
// smooth earth, for a device that can draw it beside the screen. Plain values,
// as the program used them: a device draws them and computes nothing.
#pragma once

#include <cstddef>
#include <vector>

namespace dunax {

struct RowPlot {
  bool finds_effective_field = false;  // mode E: the curves are those of the effective field it found
  const char* unit = "km";             // "km" or "mi": the unit of every distance here
  double freq = 0;                     // MHz
  double sigma = 0;                    // mmho/m
  double epsilon = 0;
  double effective_field = 0;  // mV/m at one unit: typed (G) or found (E)
  double distance = 0;         // the row's distance
  double field = 0;            // mV/m at the row's distance: found (G) or typed (E)
  double flat_earth_distance = 0;

  // Both curves at the same distances, in increasing order from the shortest
  // distance a row takes to the longest, the row's own at row_sample. The
  // fields are in mV/m; the flat earth's is NaN where its calculation gives
  // no result. No samples when the row has no result.
  std::vector<double> distances;
  std::vector<double> flat_earth_field;
  std::vector<double> smooth_earth_field;
  std::size_t row_sample = 0;
};

}  // namespace dunax
