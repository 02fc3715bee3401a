// The ground wave along a path of several grounds, each section worked along
// its own ground's homogeneous curve, by the two methods in use:
//
//   - Millington's method: in dB, the sum from the transmitter
//       E_R = E_1(s_1) - E_2(s_1) + E_2(s_2) - ... + E_k(r),
//     the same sum E_T taken from the receiver's end, and their mean
//     (E_R + E_T)/2, which is the same with transmitter and receiver swapped;
//   - the equivalent-distance method (Kirke): at each boundary the field that
//     arrives is carried on along the next ground's curve from the distance
//     at which that curve gives the same field. It is not reciprocal.
//
// Here E_i(d) is the homogeneous field of section i's ground at distance d
// and s_j are the boundaries. The effective field is common to every term,
// so each result is an attenuation on the inverse-distance field, as over
// one ground; the sums are formed as products of attenuation ratios, so that
// sections of one ground give that ground's attenuation exactly.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "propagation/ground-curve.h"
#include "propagation/sections.h"
#include "propagation/smooth-earth.h"

namespace dunax {

// The field at a distance by both methods, each as the attenuation on the
// inverse-distance field of the path's effective field.
struct MixedField {
  double forward;     // Millington's sum from the transmitter, E_R
  double reverse;     // Millington's sum from the receiver, E_T
  double millington;  // their mean in dB: Millington's field
  double equivalent;  // the equivalent-distance method's
};

// Millington's field at a distance with the attenuations it is made of.
// Each ground's attenuation only falls with distance, from 1 at the source,
// so the parts that fall and the parts that rise as the distance grows bound
// the field between two points of one section.
struct MillingtonPoint {
  double km;
  std::size_t section;                  // the section under km: a boundary is its section's far end
  double forward, reverse, millington;  // as in MixedField
  // ln(A_R·A_T) is falling + rising: falling holds the logarithms of the
  // attenuations that multiply (they fall as km grows), rising those of the
  // ones that divide, negated (they rise).
  double falling, rising;
};

// The least and the most an attenuation can be.
struct AttenuationBounds {
  double least, most;
};

// Millington's attenuation anywhere between `near` and `far`, two points of
// one section or its near boundary and a point of the section, with a margin
// for the rounding of each ground's series.
AttenuationBounds millington_between(const MillingtonPoint& near, const MillingtonPoint& far);

// Where a path gets the smooth-earth path of a ground at its frequency: a
// batch keeps them in its cache, so that each ground is made once.
using SmoothPathOf = std::function<const SmoothEarthPath&(double freq, Ground ground)>;

class MixedPath {
 public:
  // The path at freq in MHz over `sections` (ends strictly increasing, the
  // last open_end) and `earth`. Its smooth-earth paths come from
  // `smooth_path_of` when given (and must outlive this path), else the path
  // makes and keeps its own, one for each section.
  MixedPath(double freq, const Sections& sections, Earth earth, const SmoothPathOf& smooth_path_of = {});

  // The field at km > 0 by both methods; none where a ground's attenuation
  // has no result.
  std::optional<MixedField> at(double km) const;

  // Millington's field alone, at km > 0, with its parts.
  std::optional<MillingtonPoint> millington_at(double km) const;

  // The equivalent-distance method's attenuation alone, at km > 0.
  std::optional<double> equivalent_at(double km) const;

  // The sections' far ends short of the open one: the boundaries, in km.
  const std::vector<double>& boundaries() const { return boundaries_; }

  // At each boundary, the distance on the next ground's curve at which that
  // ground gives the field that arrives there (the equivalent distance), in
  // km; empty when one had no result.
  const std::vector<double>& equivalent_distances() const { return equivalent_distances_; }

 private:
  // The section whose ground is under km: the first whose end is not nearer.
  std::size_t section_at(double km) const;

  std::vector<std::unique_ptr<SmoothEarthPath>> own_paths_;
  std::vector<GroundCurve> curves_;
  std::vector<double> boundaries_;
  // Millington's forward sum up to each section's near boundary, as the
  // product of the attenuation ratios A_i(s_i) / A_{i+1}(s_i); 1 for the first.
  std::vector<double> forward_products_;
  std::vector<double> equivalent_distances_;
  // For each section, its equivalent distance less its near boundary: the
  // curve of section i is read at r + shift_i.
  std::vector<double> shifts_;
  bool valid_ = true;  // every boundary's value had a result
};

}  // namespace dunax
