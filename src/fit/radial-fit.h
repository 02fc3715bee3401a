// The least-squares fit of a measured radial in dB: the ground's conductivity
// and the effective (inverse-distance) field, or the one of them left free,
// with a 68 % interval for each from the profile of the residual.
#pragma once

#include <optional>
#include <span>

#include "fit/radial.h"

namespace dunax {

// A 68 % interval. An open end is one that reaches the end of the
// conductivities searched: the value lies beyond what the fit can tell.
struct Interval68 {
  double low, high;
  bool open_low = false, open_high = false;
};

// The values held fixed: at most one of them.
struct FixedValues {
  std::optional<double> sigma;      // mmho/m
  std::optional<double> effective;  // mV/m at one unit
};

// A rival minimum counts when its RMS lies within this of the best one's.
inline constexpr double rival_minimum_db = 0.1;

struct RadialFit {
  double sigma;  // mmho/m
  Interval68 sigma_68;
  double effective;  // mV/m at one unit of the radial
  // Over the conductivities searched: no end of it is open.
  Interval68 effective_68;
  // The effective fields of the curves at the conductivity interval's two
  // ends: each the best for its conductivity, or with the conductivity fixed
  // the effective field interval's ends.
  double effective_at_low, effective_at_high;
  double rms_db;           // sqrt(S/W), the weighted RMS of the residuals
  double max_residual_db;  // the residual farthest from 0, measured over fitted, with its sign
  int points_fitted;
  std::optional<double> second_minimum;  // the conductivity of a rival minimum
};

// The fit of the points given (all of them fitted; at least three, fields > 0,
// weights > 0). No result when no conductivity gives an attenuation.
//
// With the conductivity free, the profile S(sigma) (sigma-profile.h) is
// searched over the whole range on a grid of 20 points a decade in ln sigma,
// every grid minimum refined by golden section to 1e-10 in ln sigma, and the
// least taken. The 68 % interval holds every conductivity whose profile lies
// within the rise of profile-threshold.h of the least; that of the effective
// field is the profile of S over the effective field, the span of
// e(sigma) ± sqrt((S_min + rise - S(sigma))/W) over the conductivities in it.
std::optional<RadialFit> fit_radial(const RadialConstants& radial, std::span<const MeasuredPoint> points,
                                    const FixedValues& fixed);

}  // namespace dunax
