#include "table/row-curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "propagation/path.h"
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
  for (int i = 1; i < row_curve_samples - 1; ++i)
    distances.push_back(range.shortest * std::pow(ratio, static_cast<double>(i) / (row_curve_samples - 1)));
  distances.push_back(range.longest);
  const auto place = std::lower_bound(distances.begin(), distances.end(), dist);
  if (place == distances.end() || *place != dist) distances.insert(place, dist);
  return distances;
}

// The field for the attenuation a at dist, NaN for none.
double field_at(std::optional<double> a, const ComputedRow& row, double dist) {
  const std::optional<double> field = a ? field_from_effective(*a, row.eff_fld, dist) : std::nullopt;
  return field.value_or(std::numeric_limits<double>::quiet_NaN());
}

// The field at dist as the row computes its own: the path parameters, the
// attenuation and the inverse-distance field, in that order.
double flat_earth_field(const ComputedRow& row, double dist, AttenuationFn attenuation) {
  const PathParameters path = path_parameters(row.freq, row.sigma, row.epsilon, dist, kdist(row.unit));
  return field_at(attenuation(path.p, path.b), row, dist);
}

}  // namespace

RowPlot row_curves(const ComputedRow& row, DistanceRange range, AttenuationFn attenuation) {
  const double km_per_unit = kdist(row.unit);
  RowPlot plot;
  plot.finds_effective_field = row.mode == Mode::effective;
  plot.unit = row.unit == Unit::kilometres ? "km" : "mi";
  plot.freq = row.freq;
  plot.sigma = row.sigma;
  plot.epsilon = row.epsilon;
  plot.effective_field = row.eff_fld;
  plot.distance = row.dist;
  plot.field = row.field;
  plot.flat_earth_distance = flat_earth_distance(row.freq, km_per_unit);

  plot.distances = sample_distances(row.dist, range);
  plot.row_sample = static_cast<std::size_t>(std::find(plot.distances.begin(), plot.distances.end(), row.dist) -
                                             plot.distances.begin());
  const SmoothEarthPath smooth(row.freq, row.sigma, row.epsilon);
  for (const double dist : plot.distances) {
    plot.flat_earth_field.push_back(flat_earth_field(row, dist, attenuation));
    plot.smooth_earth_field.push_back(field_at(smooth.attenuation(dist, km_per_unit), row, dist));
  }
  plot.texts = row_plot_texts(plot);
  return plot;
}

}  // namespace dunax
