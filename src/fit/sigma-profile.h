// The residual of a radial as a function of the conductivity alone.
//
// The model in dB is e + s_i(sigma): e the effective field in dB, s_i the
// field's shape at point i (field-shape.h). For a given sigma the weighted sum
// of squared residuals
//   S(sigma, e) = sum w_i·(m_i - s_i(sigma) - e)^2,   m_i the measured dB,
// is least at the weighted mean e(sigma) = sum w_i·(m_i - s_i) / sum w_i, so
// the least squares over both reduce to one dimension: the profile
// S(sigma) = S(sigma, e(sigma)). With the effective field fixed, e is that one.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "fit/radial.h"

namespace dunax {

class SigmaProfile {
 public:
  // The points to fit; fixed_effective in mV/m at one unit when only the
  // conductivity is free.
  SigmaProfile(const RadialConstants& radial, std::span<const MeasuredPoint> points,
               std::optional<double> fixed_effective);

  struct Value {
    double sum_squares;  // S in dB^2, infinite where an attenuation fails
    double level_db;     // e(sigma), dB re 1 mV/m at one unit
  };

  // The profile at ln(sigma).
  Value at(double log_sigma) const;

  // The sum of the weights W: while the effective field is free,
  // S(sigma, e) = S(sigma) + W·(e - e(sigma))^2 for any e.
  double total_weight() const { return total_weight_; }
  bool effective_free() const { return !fixed_level_db_; }

 private:
  RadialConstants radial_;
  std::vector<double> dists_, measured_db_, weights_;
  double total_weight_ = 0.0;
  std::optional<double> fixed_level_db_;
};

}  // namespace dunax
