// A measured radial: its constants and its points.
#pragma once

#include "propagation/sections.h"

namespace dunax {

// The conductivities a fit searches, mmho/m: those the table takes.
inline constexpr double lowest_sigma = 0.1;
inline constexpr double highest_sigma = 5000.0;

// What a radial shares: the earth it is fitted over, the frequency in MHz,
// the ground's relative dielectric constant and the unit of its distances
// (kdist kilometres each).
struct RadialConstants {
  Earth earth;
  double freq;
  double epsilon;
  double kdist;
};

// One measured point: the distance in the radial's unit, the field in mV/m
// and the weight of its squared residual.
struct MeasuredPoint {
  double dist;
  double field;
  double weight = 1.0;
};

// A range of distances, both ends included, in the radial's unit.
struct DistanceSpan {
  double from, to;
  bool holds(double dist) const { return dist >= from && dist <= to; }
};

}  // namespace dunax
