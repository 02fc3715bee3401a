#include "records/row-record.h"

#include <cmath>

#include "numbers/number-text.h"
#include "records/csv.h"

namespace dunax {
namespace {

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

// The text of a column after the inputs.
std::string result_column(Column c, const SolvedCase& solved, bool ok, NumberStyle style) {
  const auto number = [&](std::optional<double> v) { return ok && v ? number_text(*v, style) : std::string(); };
  const bool homogeneous = !solved.mixed;
  const auto flat = [&](double v) { return homogeneous ? number(v) : std::string(); };
  switch (c) {
    case Column::screen: return ok ? solved.screen : "";
    case Column::field_dbuv: return number(dbuv(solved.field));
    case Column::p: return flat(solved.path.p);
    case Column::b: return flat(solved.path.b);
    case Column::attenuation: return flat(solved.attenuation);
    case Column::flat_earth_distance: return number(solved.too_far);
    case Column::beyond: return ok && homogeneous ? (solved.beyond ? "1" : "0") : "";
    case Column::smooth: return number(solved.smooth);
    case Column::excess_db: return number(solved.excess_db);
    case Column::error: return solved.error;
    default: return "";  // an input's
  }
}

}  // namespace

double dbuv(double field) { return decibels(field) + 60.0; }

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

// Column by column, each written as it comes: the page pays for every
// string it holds.
void append_record(std::string& line, const RecordInputs& inputs, std::optional<Solve> solve, const SolvedCase& solved,
                   NumberStyle style) {
  const bool ok = solve && solved.error.empty();
  for (std::size_t i = 0; i < column_names.size(); ++i) {
    if (i > 0) line += ',';
    const Column c = static_cast<Column>(i);
    if (solve && c == solved_column(*solve))
      append_csv_field(line, ok ? number_text(solved.value, style) : std::string());
    else if (i < input_column_count)
      append_csv_field(line, inputs[i]);
    else
      append_csv_field(line, result_column(c, solved, ok, style));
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
