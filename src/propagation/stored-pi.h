// The stored values of pi and pi/2 (the latter exactly half the former) that
// the numerical distance and the attenuation are defined with. The results
// are those of these values, not of the full-precision constants.
#pragma once

namespace dunax {

inline constexpr double stored_pi = 3.1415927;
inline constexpr double stored_half_pi = 1.57079635;

}  // namespace dunax
