// The distance at which a field that falls with distance comes down to a
// wanted value: a bracketed search over the distances a row takes.
#pragma once

#include <functional>
#include <optional>

#include "records/row-record.h"

namespace dunax {

enum class DistanceMiss {
  none,
  still_above,    // the field is above the wanted value even at the longest distance
  already_below,  // the field is below it even at the shortest
  no_result,      // the field has no value somewhere on the way
};

struct DistanceFound {
  std::optional<double> distance;  // in the row's unit
  DistanceMiss miss = DistanceMiss::none;
};

// Why a row has no distance: the end of the range that the field does not
// reach, or the calculation that failed.
std::string miss_text(DistanceMiss miss, Unit unit);

// The field at a distance of the row's unit, none where it has no value.
using FieldAtDistance = std::function<std::optional<double>(double dist)>;

// The distance within `range` where `field_at` equals `wanted`, to the last
// double: of the two neighbouring doubles that the field crosses the value
// between, the one whose field is nearer to it. Regula falsi on the
// logarithms of field and distance (nearly a straight line), with the
// Illinois rule and a halving whenever a step gains too little, so that it
// never stalls.
DistanceFound find_distance(const FieldAtDistance& field_at, double wanted, DistanceRange range);

// A D row: the distance at which the field falls to the row's field over
// the flat earth, and over the smooth earth (none where the smooth earth's
// distance lies outside the range: the row still has its result).
SolvedRow solve_distance_row(const RowInputs& row, AttenuationFn attenuation, SmoothPathCache& paths);

}  // namespace dunax
