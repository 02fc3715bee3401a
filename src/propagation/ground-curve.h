// The homogeneous field curve of one ground over one earth: the attenuation
// on the inverse-distance field at any distance, and its inverse, the
// distance at which the curve gives a field. The sections of a mixed path
// are worked along these curves.
#pragma once

#include <optional>

#include "propagation/sections.h"

namespace dunax {

class SmoothEarthPath;

class GroundCurve {
 public:
  // Over the flat earth, the Sommerfeld-Norton attenuation at freq in MHz.
  GroundCurve(double freq, Ground ground);
  // Over the smooth earth, along `path` (made for the ground), which must
  // outlive the curve.
  explicit GroundCurve(const SmoothEarthPath& path);

  // The attenuation at km > 0; none where the flat earth's series does not
  // settle or the field has underflowed to nothing.
  std::optional<double> attenuation(double km) const;

  // The field at km for an effective field of one unit at 1 km: the
  // attenuation over km. It falls as the distance grows.
  std::optional<double> field(double km) const;

  // The distance in km at which field() equals `field` > 0, searched from
  // `guess_km` > 0 (exactly the guess when the curve gives that field there):
  // a bracket widened from the guess, then refined on the logarithms of
  // field and distance. None when the curve has no value on the way.
  std::optional<double> distance_of(double field, double guess_km) const;
  // The same from a point of the curve that the caller has: the curve gives
  // `field_there` at from_km (the answer itself when that is `field`).
  std::optional<double> distance_of(double field, double from_km, double field_there) const;

 private:
  // The attenuation as the earth's calculation gives it, zero included.
  std::optional<double> any_attenuation(double km) const;

  double freq_ = 0;
  Ground ground_{};
  const SmoothEarthPath* smooth_ = nullptr;
};

}  // namespace dunax
