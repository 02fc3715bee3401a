/*
 * Evaluates the weighted residual of a radial at one conductivity. The constructor turns the
 * fields into dB once, so each call of at computes only the shape, the level and the sum.
 */
#include "fit/sigma-profile.h"

#include <cmath>
#include <limits>

#include "fit/field-shape.h"

namespace dunax {

SigmaProfile::SigmaProfile(const RadialConstants& radial, std::span<const MeasuredPoint> points,
                           std::optional<double> fixed_effective)
    : radial_(radial) {
  for (const MeasuredPoint& point : points) {
    dists_.push_back(point.dist);
    // Needs a field above 0; 10 mV/m becomes 20 dB.
    measured_db_.push_back(20.0 * std::log10(point.field));
    weights_.push_back(point.weight);
    total_weight_ += point.weight;
  }
  if (fixed_effective) fixed_level_db_ = 20.0 * std::log10(*fixed_effective);
}

SigmaProfile::Value SigmaProfile::at(double log_sigma) const {
  const std::optional<std::vector<double>> shape = field_shape_db(radial_, std::exp(log_sigma), dists_);
  // The infinite sum keeps this conductivity from being taken as a minimum; the level 0 beside it
  // means nothing.
  if (!shape) return {std::numeric_limits<double>::infinity(), 0.0};
  double level = 0.0;
  if (fixed_level_db_) {
    level = *fixed_level_db_;
  } else {
    for (std::size_t i = 0; i < dists_.size(); ++i) level += weights_[i] * (measured_db_[i] - (*shape)[i]);
    level /= total_weight_;
  }
  double sum = 0.0;
  for (std::size_t i = 0; i < dists_.size(); ++i) {
    const double r = measured_db_[i] - (*shape)[i] - level;
    sum += weights_[i] * r * r;
  }
  return {sum, level};
}

}  // namespace dunax
