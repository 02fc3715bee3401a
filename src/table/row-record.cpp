#include "table/row-record.h"

#include <charconv>
#include <cmath>

#include "table/csv.h"
#include "table/distance-search.h"

namespace dunax {
namespace {

constexpr char no_convergence[] = "the attenuation calculation did not converge";

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

// The field strength in mV/m as dBµV/m.
double dbuv(double field) { return decibels(field) + 60.0; }

RowInputs inputs_of(const RowCase& row, Mode mode) {
  return {mode, row.unit, row.freq, row.eff_fld, row.sigma, row.epsilon, row.dist, row.field};
}

const char* unit_name(Unit unit) { return unit == Unit::kilometres ? "km" : "mi"; }

std::string miss_text(DistanceMiss miss, Unit unit) {
  const DistanceRange range = distance_range(unit);
  switch (miss) {
    case DistanceMiss::still_above:
      return "the field is still above the wanted value at " + number_text(range.longest, NumberStyle::six_digits) +
             " " + unit_name(unit);
    case DistanceMiss::already_below:
      return "the field is already below the wanted value at " + number_text(range.shortest, NumberStyle::six_digits) +
             " " + unit_name(unit);
    case DistanceMiss::no_result:
    case DistanceMiss::none: break;
  }
  return no_convergence;
}

// The distance over the flat earth, then over the smooth earth (empty
// where the smooth earth's lies outside the range).
SolvedCase solve_distance(const RowCase& row, AttenuationFn attenuation, const SmoothEarthPath& smooth) {
  const RowInputs in = inputs_of(row, Mode::field);
  const DistanceFound flat = find_distance([&](double dist) { return flat_earth_field(in, dist, attenuation); },
                                           row.field, distance_range(row.unit));
  if (!flat.distance) return failed_case(miss_text(flat.miss, row.unit));

  RowInputs at = in;
  at.dist = *flat.distance;
  const RowResult r = compute_row(at, attenuation);
  SolvedCase s;
  s.value = at.dist;
  s.field = r.value.value_or(row.field);
  s.dist = at.dist;
  s.path = r.path;
  s.attenuation = r.attenuation.value_or(0.0);
  s.too_far = r.too_far;
  s.beyond = r.beyond;
  s.smooth = find_distance([&](double dist) { return smooth_earth_field(in, dist, smooth); }, row.field,
                           distance_range(row.unit))
                 .distance;
  return s;
}

}  // namespace

SolvedCase failed_case(std::string error) {
  SolvedCase s;
  s.error = std::move(error);
  return s;
}

SolvedCase solve_case(const RowCase& row, AttenuationFn attenuation, SmoothPathCache& paths) {
  const SmoothEarthPath& smooth = paths.path(row.freq, row.sigma, row.epsilon);
  if (row.solve == Solve::distance) return solve_distance(row, attenuation, smooth);

  const Mode mode = row.solve == Solve::field ? Mode::field : Mode::effective;
  const RowResult r = compute_row(inputs_of(row, mode), attenuation, &smooth);
  if (!r.value) return failed_case(no_convergence);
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
  char text[64];
  const std::to_chars_result r = style == NumberStyle::six_digits
                                     ? std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6)
                                     : std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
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
