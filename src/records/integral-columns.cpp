/*
 * Writes the integral equation's cells of a batch row as CSV text, and the header that names them.
 * Header and row both walk integral_column_names by index, so a cell stays under its name as long
 * as the enum keeps that order.
 */
#include "records/integral-columns.h"

#include "records/csv.h"
#include "records/mixed-columns.h"

namespace dunax {
namespace {

std::string result_text(IntegralColumn c, Mode mode, const IntegralResults& r, NumberStyle style) {
  const auto number = [&](std::optional<double> v) { return v ? number_text(*v, style) : std::string(); };
  const bool distance = mode == Mode::distance;
  switch (c) {
    case IntegralColumn::integral: return distance ? std::string() : number(r.value);
    // The tests come first, so r.field is read only when it holds a value.
    case IntegralColumn::integral_dbuv: return distance || !r.field ? std::string() : number(dbuv(*r.field));
    case IntegralColumn::integral_distance: return distance ? number(r.value) : std::string();
    case IntegralColumn::integral_crossings: return distance ? crossings_text(r.crossings, style) : std::string();
  }
  return {};
}

}  // namespace

void append_integral_columns(std::string& line, Mode mode, const SolvedRow& solved, NumberStyle style) {
  const bool ok = solved.error.empty() && solved.mixed && solved.mixed->integral;
  for (std::size_t i = 0; i < integral_column_names.size(); ++i) {
    line += ',';
    // The comma is written even without a result, so failed rows and rows over one ground keep the
    // header's number of columns.
    if (ok) append_csv_field(line, result_text(static_cast<IntegralColumn>(i), mode, *solved.mixed->integral, style));
  }
}

std::string integral_header() {
  std::string line;
  for (const std::string_view name : integral_column_names) (line += ',') += name;
  return line;
}

}  // namespace dunax
