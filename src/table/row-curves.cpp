/*
 * Samples a computed row's field against distance, over the flat earth and the smooth earth, and
 * fills a RowPlot for drawing. row_curves first puts the result into the input left open, so both
 * curves start from a complete row. The texts are made last, since they read the finished curves
 * at row_sample.
 */
#include "table/row-curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "propagation/smooth-earth.h"
#include "table/row-plot-texts.h"

namespace dunax {
namespace {

// The range's ends and row_curve_samples - 2 distances between them, evenly
// spaced in log distance, with the row's distance put in its place.
std::vector<double> sample_distances(double dist, DistanceRange range) {
  std::vector<double> distances;
  distances.reserve(row_curve_samples + 1);
  const double ratio = range.longest / range.shortest;
  distances.push_back(range.shortest);
  // Equal steps in the exponent give equal ratios between neighbours. Both ends are pushed as
  // given, not computed by pow, so rounding cannot shift them.
  for (int i = 1; i < row_curve_samples - 1; ++i)
    distances.push_back(range.shortest * std::pow(ratio, static_cast<double>(i) / (row_curve_samples - 1)));
  distances.push_back(range.longest);
  // The list is in ascending order, as lower_bound needs, and inserting at the place found keeps
  // it so. A distance equal to a sample is not added twice.
  const auto place = std::lower_bound(distances.begin(), distances.end(), dist);
  if (place == distances.end() || *place != dist) distances.insert(place, dist);
  return distances;
}

// Stands for a distance without a field, so that both curves stay as long as distances and share
// its indexes.
constexpr double no_field = std::numeric_limits<double>::quiet_NaN();

}  // namespace

RowPlot row_curves(const ComputedRow& computed, AttenuationFn attenuation) {
  RowPlot plot;
  if (!computed.result.value) return plot;
  // A copy, because computed.inputs is needed unchanged when the row is computed again below.
  RowInputs row = computed.inputs;
  (row.mode == Mode::field ? row.field : row.eff_fld) = *computed.result.value;

  plot.finds_effective_field = row.mode == Mode::effective;
  plot.unit = unit_name(row.unit);
  plot.freq = row.freq;
  plot.sigma = row.sigma;
  plot.epsilon = row.epsilon;
  plot.effective_field = row.eff_fld;
  plot.distance = row.dist;
  plot.field = row.field;
  plot.flat_earth_distance = computed.result.flat_earth_distance;

  plot.distances = sample_distances(row.dist, distance_range(row.unit));
  // Exact comparison finds the row's distance, as sample_distances put in that very value.
  plot.row_sample = static_cast<std::size_t>(std::find(plot.distances.begin(), plot.distances.end(), row.dist) -
                                             plot.distances.begin());
  // Depends on no distance, so one path serves all samples and the row's own answers.
  const SmoothEarthPath smooth(row.freq, row.sigma, row.epsilon);
  for (const double dist : plot.distances) {
    plot.flat_earth_field.push_back(flat_earth_field(row, dist, attenuation).value_or(no_field));
    plot.smooth_earth_field.push_back(smooth_earth_field(row, dist, smooth).value_or(no_field));
  }
  // The smooth earth's answers at the row's distance, as the row's record computes them.
  const ComputedRow over_both{computed.inputs, compute_row(computed.inputs, attenuation, &smooth)};
  plot.texts = row_plot_texts(plot, {smooth_earth_effective_field(over_both).value_or(no_field),
                                     smooth_earth_excess_db(over_both.result).value_or(no_field)});
  return plot;
}

}  // namespace dunax
