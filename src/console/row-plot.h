// A row just computed, with its field against distance over the flat and the
// smooth earth, for a device that can draw it beside the screen. Plain values,
// as the program used them: a device draws them and computes nothing.
#pragma once

#include <cstddef>
#include <string>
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

  // The numbers the plot writes out, in the program's own number format: the
  // row's values exactly as its cells print them, so that the plot and the
  // table beside it never disagree. Empty when the row has no result.
  struct Texts {
    std::string freq, effective_field, sigma, epsilon, distance, field;
    std::string flat_earth_distance;
    std::string smooth_earth_field;      // mV/m at the row's distance, for the row's effective field
    std::string smooth_effective_field;  // the effective field the smooth earth needs for the row's field
    std::string excess;                  // the flat earth's field over the smooth earth's there, in dB
  } texts;
};

}  // namespace dunax
