/*
 * Writes the cells of a row over several grounds, and their header, in the order of
 * mixed_column_names. The two inputs are copied as text whatever became of the row, while the
 * other cells are made from its results and stay empty without them.
 */
#include "records/mixed-columns.h"

#include "records/csv.h"

namespace dunax {
namespace {

// One cell holds the whole list with ';' between the values, and an empty list gives an empty
// cell.
std::string joined(const std::vector<double>& values, NumberStyle style) {
  std::string text;
  for (const double v : values) {
    if (!text.empty()) text += ';';
    text += number_text(v, style);
  }
  return text;
}

std::string result_text(MixedColumn c, const MixedResults& r, NumberStyle style) {
  const auto number = [&](std::optional<double> v) { return v ? number_text(*v, style) : std::string(); };
  switch (c) {
    case MixedColumn::equivalent: return number(r.equivalent);
    case MixedColumn::equivalent_dbuv:
      return number(r.equivalent_field ? std::optional(dbuv(*r.equivalent_field)) : std::nullopt);
    case MixedColumn::forward_dbuv: return number(dbuv(r.forward_field));
    case MixedColumn::reverse_dbuv: return number(dbuv(r.reverse_field));
    case MixedColumn::equivalent_distances: return joined(r.equivalent_distances, style);
    case MixedColumn::outer_distance: return number(r.outer_distance);
    case MixedColumn::crossings: return crossings_text(r.crossings, style);
    // append_mixed_columns takes these two from the inputs' texts and does not ask for them here.
    case MixedColumn::sections:
    case MixedColumn::earth: break;
  }
  return {};
}

}  // namespace

std::string crossings_text(const std::vector<Crossing>& crossings, NumberStyle style) {
  std::string text;
  for (const Crossing& c : crossings) {
    if (!text.empty()) text += ';';
    (text += number_text(c.dist, style)) += c.rising ? '+' : '-';
  }
  return text;
}

void append_mixed_columns(std::string& line, const MixedInputs& inputs, const SolvedRow& solved, NumberStyle style) {
  const bool ok = solved.error.empty() && solved.mixed;
  for (std::size_t i = 0; i < mixed_column_names.size(); ++i) {
    line += ',';
    const auto c = static_cast<MixedColumn>(i);
    // The first two columns come from inputs; result_text runs only when ok, so solved.mixed is
    // not read while empty.
    append_csv_field(line, i < mixed_input_count ? inputs[i] : ok ? result_text(c, *solved.mixed, style) : "");
  }
}

std::string mixed_header() {
  std::string line;
  for (const std::string_view name : mixed_column_names) (line += ',') += name;
  return line;
}

}  // namespace dunax
