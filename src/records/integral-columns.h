// The batch's columns of the integral equation, after the mixed columns of a
// row over several grounds, with --integral: G and E's quantity and its
// field, D's first falling crossing and every crossing.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "records/row-record.h"

namespace dunax {

enum class IntegralColumn { integral, integral_dbuv, integral_distance, integral_crossings };
inline constexpr std::array<std::string_view, 4> integral_column_names = {"integral", "integral_dbuv",
                                                                          "integral_distance", "integral_crossings"};
static_assert(integral_column_names.size() == static_cast<std::size_t>(IntegralColumn::integral_crossings) + 1);

// Appends ",integral,...,integral_crossings" to `line` for a row of `mode`:
// empty for one ground, a failed row, or a field with no value where the row
// needed one.
void append_integral_columns(std::string& line, Mode mode, const SolvedRow& solved, NumberStyle style);

// ",integral,...,integral_crossings", after the mixed header.
std::string integral_header();

}  // namespace dunax
