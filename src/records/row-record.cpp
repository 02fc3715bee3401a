/*
 * Turns one row's inputs into its solved quantity and writes both as a CSV record. solve_row
 * computes the flat-earth and smooth-earth results into a SolvedRow, or carries only an error
 * text; append_record then walks the columns in the order of column_names, taking each from the
 * inputs, the solved value or result_column. The enum Column and column_names must keep the same
 * order, since a column's index is cast straight to its enumerator.
 */
#include "records/row-record.h"

#include "numbers/number-text.h"
#include "records/csv.h"

namespace dunax {
namespace {

// The text of a column after the inputs.
std::string result_column(Column c, const SolvedRow& solved, bool ok, NumberStyle style) {
  const auto number = [&](std::optional<double> v) { return ok && v ? number_text(*v, style) : std::string(); };
  // Unlike number, this ignores ok: a row whose flat-earth result failed still shows any
  // smooth-earth value it has.
  const auto smooth_number = [&](std::optional<double> v) { return v ? number_text(*v, style) : std::string(); };
  // A row over several grounds (a row with sections) has no one ground's
  // flat-earth columns.
  const bool homogeneous = !solved.mixed;
  const auto flat = [&](double v) { return homogeneous ? number(v) : std::string(); };
  switch (c) {
    case Column::screen: return ok ? solved.screen : "";
    case Column::field_dbuv: return number(dbuv(solved.field));
    case Column::smooth_dbuv:
      return smooth_number(solved.smooth_field ? std::optional(dbuv(*solved.smooth_field)) : std::nullopt);
    case Column::p: return flat(solved.result.path.p);
    case Column::b: return flat(solved.result.path.b);
    // The argument is evaluated before number can blank it, so a failed row, with no attenuation,
    // needs a fallback here.
    case Column::attenuation: return flat(solved.result.attenuation.value_or(0.0));
    case Column::flat_earth_distance: return number(solved.result.flat_earth_distance);
    case Column::beyond: return ok && homogeneous ? (solved.result.beyond ? "1" : "0") : "";
    case Column::smooth: return smooth_number(solved.smooth);
    case Column::excess_db: return number(solved.excess_db);
    case Column::error: return solved.error;
    default: return "";  // an input's
  }
}

}  // namespace

double dbuv(double field) { return decibels(field) + 60.0; }

SolvedRow failed_row(std::string error) {
  SolvedRow s;
  s.error = std::move(error);
  return s;
}

SolvedRow solve_row(const RowInputs& row, AttenuationFn attenuation, SmoothPathCache& paths) {
  const SmoothEarthPath& smooth = paths.path(row.freq, row.sigma, row.epsilon);
  const RowResult r = compute_row(row, attenuation, &smooth);
  if (!r.value) return failed_row(no_convergence_text);
  SolvedRow s;
  s.value = *r.value;
  s.screen = result_text(result_cell(row.mode), *r.value);
  // A G row's field is the value just found; an E row's is the one given.
  s.field = row.mode == Mode::field ? *r.value : row.field;
  s.result = r;
  s.smooth = r.smooth_value;
  s.excess_db = smooth_earth_excess_db(r);
  // At one distance the field is proportional to the attenuation, so the ratio converts it: 10
  // mV/m with 0.5 flat and 0.4 smooth gives 8. At zero attenuation the ratio is undefined and
  // smooth_field stays empty.
  if (*r.attenuation > 0) s.smooth_field = s.field * *r.smooth_attenuation / *r.attenuation;
  return s;
}

Column solved_column(Mode mode) {
  switch (mode) {
    case Mode::field: return Column::field;
    case Mode::effective: return Column::effective;
    case Mode::distance: return Column::distance;
  }
  return Column::field;
}

std::string number_text(double v, NumberStyle style) {
  return style == NumberStyle::six_digits ? six_digits_text(v) : shortest_text(v);
}

// Column by column, each written as it comes: the page pays for every
// string it holds.
void append_record(std::string& line, const RecordInputs& inputs, std::optional<Mode> mode, const SolvedRow& solved,
                   NumberStyle style) {
  // With no mode the flat-earth results stay blank, but the error text is still written.
  const bool ok = mode && (solved.error.empty() || solved.flat_holds);
  for (std::size_t i = 0; i < column_names.size(); ++i) {
    if (i > 0) line += ',';
    const Column c = static_cast<Column>(i);
    // Tested before the inputs, because the solved quantity is itself an input column: its text as
    // read must give way to the result, or to nothing when the row failed.
    if (mode && c == solved_column(*mode))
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
