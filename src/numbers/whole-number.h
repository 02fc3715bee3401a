// The reader of a number that must be the whole of its text, as a script's
// field gives it: no partial reading, no infinity, no not-a-number.
#pragma once

#include <optional>
#include <string_view>

namespace dunax {

// An optional sign, digits with at most one point (at least one digit), and
// an optional exponent (E or e, an optional sign, digits), with blanks and
// tabs allowed around it. No result for any other text, for an empty one, or
// for a value beyond the largest double. No locale changes what it reads.
std::optional<double> read_whole_number(std::string_view text);

}  // namespace dunax
