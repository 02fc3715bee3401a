#include "table/row-record.h"

#include <cmath>

#include "table/csv.h"
#include "table/number-text.h"

namespace dunax {
namespace {

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

// The field strength in mV/m as dBµV/m.
double dbuv(double field) { return decibels(field) + 60.0; }

}  // namespace

RowInputs inputs_of(const RowCase& row, Mode mode) {
  return {mode, row.unit, row.freq, row.eff_fld, row.sigma, row.epsilon, row.dist, row.field};
}

SolvedCase failed_case(std::string error) {
  SolvedCase s;
  s.error = std::move(error);
  return s;
}

SolvedCase solve_case(const RowCase& row, AttenuationFn attenuation, SmoothPathCache& paths) {
  const SmoothEarthPath& smooth = paths.path(row.freq, row.sigma, row.epsilon);

  const Mode mode = row.solve == Solve::field ? Mode::field : Mode::effective;
  const RowResult r = compute_row(inputs_of(row, mode), attenuation, &smooth);
  if (!r.value) return failed_case(no_convergence_text);
  SolvedCase s;
  s.value = *r.value;
  s.screen = result_text(result_cell(mode), *r.value);
  s.field = mode == Mode::field ? *r.value : row.field;
  s.dist = row.dist;
  s.path = r.path;
  s.attenuation = *r.attenuation;
  s.too_far = r.too_far;
  s.beyond = r.beyond;
  s.smooth = r.smooth_value;
  if (*r.smooth_attenuation > 0) s.excess_db = decibels(*r.attenuation / *r.smooth_attenuation);
  return s;
}

Column solved_column(Solve solve) {
  switch (solve) {
    case Solve::field: return Column::field;
    case Solve::effective: return Column::effective;
    case Solve::distance: return Column::distance;
  }
  return Column::field;
}

std::string number_text(double v, NumberStyle style) {
  return style == NumberStyle::six_digits ? six_digits_text(v) : shortest_text(v);
}

void append_record(std::string& line, const RecordInputs& inputs, std::optional<Solve> solve, const SolvedCase& solved,
                   NumberStyle style) {
  const bool ok = solve && solved.error.empty();
  const auto number = [&](std::optional<double> v) { return ok && v ? number_text(*v, style) : std::string(); };
  std::array<std::string, column_names.size()> columns;
  for (std::size_t i = 0; i < inputs.size(); ++i) columns[i] = inputs[i];
  if (solve) columns[static_cast<std::size_t>(solved_column(*solve))] = number(solved.value);
  const auto put = [&](Column c, std::string text) { columns[static_cast<std::size_t>(c)] = std::move(text); };
  put(Column::screen, ok ? solved.screen : "");
  put(Column::field_dbuv, number(dbuv(solved.field)));
  put(Column::p, number(solved.path.p));
  put(Column::b, number(solved.path.b));
  put(Column::attenuation, number(solved.attenuation));
  put(Column::flat_earth_distance, number(solved.too_far));
  put(Column::beyond, ok ? (solved.beyond ? "1" : "0") : "");
  put(Column::smooth, number(solved.smooth));
  put(Column::excess_db, number(solved.excess_db));
  put(Column::error, solved.error);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) line += ',';
    append_csv_field(line, columns[i]);
  }
}

std::string record_header(bool log) {
  std::string line;
  if (log) {
    for (const std::string_view name : log_column_names) (line += name) += ',';
  }
  for (std::size_t i = 0; i < column_names.size(); ++i) {
    if (i > 0) line += ',';
    line += column_names[i];
  }
  return line;
}

}  // namespace dunax
