// Path parameters of one table row and the field solution over a flat earth.
//
// From frequency, ground constants and distance come the flat-earth distance,
// the wavelength, the conductivity parameter, the two ground angles and the
// numerical distance p with its phase b; the attenuation |F(p·e^{ib})| then
// reduces the inverse-distance field eff_fld / dist.
#pragma once

#include <optional>

namespace dunax {

// Kilometres per distance unit.
inline constexpr double kdist_metric = 1.0;        // kilometres
inline constexpr double kdist_english = 1.609344;  // statute miles

// The flat-earth distance 80 km / cbrt(freq [MHz]) in the selected unit
// (kdist kilometres per unit): about 49.71 mi at 1 MHz. Up to it the flat
// earth is a fair model; farther out the curvature of the earth begins to
// matter.
double flat_earth_distance(double freq, double kdist);

// Whether dist lies beyond the flat-earth distance too_far (both in the
// selected unit). Only a strictly greater distance is beyond it.
bool beyond_flat_earth(double dist, double too_far);

struct PathParameters {
  double wavelen;  // wavelength, km
  double xx;       // conductivity parameter 17.9731·sigma / freq
  double b1;       // atan2(epsilon - 1, xx), radians
  double b2;       // atan2(epsilon, xx), radians
  double p;        // numerical distance
  double b;        // phase of the numerical distance, 2·b2 - b1, radians
};

// Path parameters for freq in MHz, sigma in mmho/m, relative dielectric
// constant epsilon and distance dist in the selected unit of kdist km:
//   p = (pi·R / wavelen)·cos²b2 / (xx·cos b1), R = dist·kdist in km.
PathParameters path_parameters(double freq, double sigma, double epsilon, double dist, double kdist);

// Finding the field: field strength in mV/m at dist from the effective
// radiated field eff_fld (mV/m at one distance unit) and the attenuation a,
// a·eff_fld / dist. No result unless a > 0.
std::optional<double> field_from_effective(double a, double eff_fld, double dist);

// Finding the effective radiated field (mV/m at one distance unit) that gives
// the field strength field (mV/m) at dist, field·dist / a. No result unless
// a > 0.
std::optional<double> effective_from_field(double a, double field, double dist);

}  // namespace dunax
