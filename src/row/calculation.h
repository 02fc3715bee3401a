// The two choices of a pass: what the table calculates, and the unit its
// distances are typed in.
#pragma once

#include "propagation/path.h"

namespace dunax {

enum class Mode {
  field,      // G: find the field strength from the effective radiated field
  effective,  // E: find the effective radiated field that gives a field strength
};

enum class Unit { kilometres, miles };

// Kilometres per distance unit, as the path parameters take it: the statute
// mile is exactly 1.609344 km.
constexpr double kdist(Unit unit) { return unit == Unit::kilometres ? kdist_metric : kdist_english; }

}  // namespace dunax
