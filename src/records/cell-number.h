// A CSV cell's text as the batch reads it: names and letters compared
// trimmed and in lower case, numbers by the whole-number reader and held to
// their cell's range.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "row/row.h"

namespace dunax {

// The text without its leading and trailing blanks and tabs, in lower case.
std::string lower_trimmed(std::string_view text);

// The number in `text` for the column `name`, accepted by its cell's rule;
// else none, and `error` says why: "NAME "TEXT" is not a number" or "NAME V is
// out of range: LOW to HIGH UNIT" (unit may be empty).
std::optional<double> read_cell_number(std::string_view name, std::string_view text, const CellRule& rule,
                                       std::string_view unit, std::string& error);

}  // namespace dunax
