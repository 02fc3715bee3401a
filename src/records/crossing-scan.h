// Every distance at which a field that may rise again (over the sea after
// land) passes a wanted value: a fine scan over the row's distances, each
// bracket it finds refined as a D row's distance is.
#pragma once

#include <vector>

#include "records/distance-search.h"
#include "records/mixed-results.h"

namespace dunax {

struct CrossingScan {
  std::vector<Crossing> crossings;  // nearest first
  bool no_result = false;           // the field had no value somewhere on the way
};

// The scan takes the ends of `range`, every boundary within it, and from
// each boundary outward offsets that grow by half from 0.01 of the row's
// unit: a section one kilometre long holds a dozen of them, and the field
// changes fastest just past a boundary. Up to the first boundary the field is
// one ground's, which only falls: its ends are enough there. Boundaries are
// in the row's unit.
CrossingScan find_crossings(const FieldAtDistance& field_at, double wanted, DistanceRange range,
                            const std::vector<double>& boundaries);

}  // namespace dunax
