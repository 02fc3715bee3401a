// The two choices of a row: what it calculates, and the unit its distances
// are given in.
#pragma once

#include "propagation/path.h"

namespace dunax {

// The screen's table has G and E; a row of the batch has D as well.
enum class Mode {
  field,      // G: find the field strength from the effective radiated field
  effective,  // E: find the effective radiated field that gives a field strength
  distance,   // D: find the distance at which the field falls to a wanted value
};

enum class Unit { kilometres, miles };

// The unit's name wherever a distance is written out with its unit.
constexpr const char* unit_name(Unit unit) { return unit == Unit::kilometres ? "km" : "mi"; }

// Kilometres per distance unit, as the path parameters take it: the statute
// mile is exactly 1.609344 km.
constexpr double kdist(Unit unit) { return unit == Unit::kilometres ? kdist_metric : kdist_english; }

}  // namespace dunax
