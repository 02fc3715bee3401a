// The shape of the field along a radial over one ground: the attenuation over
// the inverse distance, in dB, so that the field in dB is the effective field
// in dB plus the shape.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "fit/radial.h"

namespace dunax {

// 20·log10(a/dist) at each distance, a the attenuation over the radial's earth
// for conductivity sigma (mmho/m): the flat earth's |F| from the path
// parameters, the smooth earth's |W| from one path made for the ground. No
// result when an attenuation cannot be found.
std::optional<std::vector<double>> field_shape_db(const RadialConstants& radial, double sigma,
                                                  std::span<const double> dists);

// The field in mV/m at each distance for the effective field (mV/m at one unit).
std::optional<std::vector<double>> fitted_fields(const RadialConstants& radial, double sigma, double effective,
                                                 std::span<const double> dists);

// The fitted distance range a radial takes unless told otherwise: from one
// kilometre or one wavelength, whichever is longer (nearer in lies the
// antenna's near field), to the flat-earth distance over the flat earth, where
// the flat model stops holding, or to `longest` (the longest distance the
// table takes, in the unit) over the smooth earth.
DistanceSpan default_fitted_span(const RadialConstants& radial, double longest);

}  // namespace dunax
