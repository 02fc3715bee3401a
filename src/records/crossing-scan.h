// Every distance at which a field along a path, which may rise again (over
// the sea after land), passes a row's wanted field: a fine scan over the
// row's distances, each bracket it finds refined as a D row's distance is.
#pragma once

#include <vector>

#include "propagation/mixed-path.h"
#include "records/distance-search.h"
#include "records/mixed-results.h"

namespace dunax {

struct CrossingScan {
  std::vector<Crossing> crossings;  // nearest first
  std::vector<MillingtonPoint> at;  // Millington's scan: its field at each crossing
  bool no_result = false;           // the field had no value at a distance the scan read
};

// Millington's crossings. The scan's distances are the ends of the row's range, every boundary
// within it, and from each boundary outward offsets that grow by half from
// 0.01 of the row's unit: a section one kilometre long holds a dozen of
// them, and the field changes fastest just past a boundary. Between two
// distances of one section the scan reads the field only where its bounds
// there take in the wanted field: nowhere else can a distance between lie
// on the other side of it. So it finds the brackets that reading every
// distance would, at a fraction of the cost. The row's field is the wanted
// one, its effective field the path's.
CrossingScan find_millington_crossings(const MixedPath& path, const RowInputs& row);

// The crossings of a field with no such bounds (the integral equation's),
// read at every one of the same distances; boundaries are in the row's unit.
CrossingScan find_crossings(const FieldAtDistance& field_at, double wanted, DistanceRange range,
                            const std::vector<double>& boundaries);

}  // namespace dunax
