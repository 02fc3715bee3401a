// The batch's columns for a row over several grounds, after the record's
// own: its two inputs, then what the equivalent-distance method and
// Millington's two sums give. The log and the page's saved table, whose
// rows have one ground, keep the record's columns alone.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "records/row-record.h"

namespace dunax {

enum class MixedColumn {
  sections,
  earth,
  equivalent,
  equivalent_dbuv,
  forward_dbuv,
  reverse_dbuv,
  equivalent_distances,
  outer_distance,
  crossings,
};
inline constexpr std::size_t mixed_input_count = 2;
inline constexpr std::array<std::string_view, 9> mixed_column_names = {
    "sections",     "earth",        "equivalent",           "equivalent_dbuv",
    "forward_dbuv", "reverse_dbuv", "equivalent_distances", "outer_distance",
    "crossings"};
static_assert(mixed_column_names.size() == static_cast<std::size_t>(MixedColumn::crossings) + 1);

// The texts of the two inputs, sections and earth, as read.
using MixedInputs = std::array<std::string, mixed_input_count>;

// Appends ",sections,...,crossings" to `line`: the inputs as read, then the
// results of a row over several grounds (empty for one ground or a failed row).
void append_mixed_columns(std::string& line, const MixedInputs& inputs, const SolvedRow& solved, NumberStyle style);

// 36.18-;37.26+;101.3-: each crossing's distance with the way the field passes.
std::string crossings_text(const std::vector<Crossing>& crossings, NumberStyle style);

// ",sections,...,crossings", after the record's header.
std::string mixed_header();

}  // namespace dunax
