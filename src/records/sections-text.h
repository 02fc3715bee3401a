// A batch row's path of several grounds as text: the sections column,
// END:SIGMA:EPSILON;...;*:SIGMA:EPSILON from the transmitter outward with the
// ends in the row's unit, and the earth column, smooth or flat.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "propagation/sections.h"
#include "row/calculation.h"

namespace dunax {

inline constexpr std::size_t most_sections = 32;

// The sections read, their ends in km, or why they could not be read.
struct SectionsRead {
  Sections sections;
  std::string error;  // empty when read
};

// Each section's sigma and epsilon take the screen's ranges, each end the
// distance's range; the ends must increase and only the last may be, and
// must be, "*".
SectionsRead read_sections(std::string_view text, Unit unit);

// The earth a mixed row is computed over: empty and "smooth" the smooth
// earth, "flat" the flat one, in any case; none for any other text.
std::optional<Earth> read_earth(std::string_view text);

}  // namespace dunax
