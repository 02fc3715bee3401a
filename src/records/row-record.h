// One record of a computed row, as the batch writes it and the log and the
// page's saved table keep it: the row's inputs, the quantity it finds, and
// what it takes to audit the result, over the flat and the smooth earth.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "records/smooth-path-cache.h"
#include "row/row.h"

namespace dunax {

// What a record's row finds from the other two quantities, the field (G),
// the effective field (E) or the distance (D) at which the field falls to
// the wanted value, with the flat-earth results at its distance. With an
// error, nothing else holds.
struct SolvedRow {
  std::string error;
  double value = 0;                 // the quantity solved for
  std::string screen;               // G and E: the result exactly as the screen's cell prints it
  double field = 0;                 // mV/m at the row's distance
  RowResult result{};               // at the row's distance, or the one found
  std::optional<double> smooth;     // the same quantity over the smooth earth
  std::optional<double> excess_db;  // G and E: the flat-earth field over the smooth-earth one, in dB
};

inline constexpr char no_convergence_text[] = "the attenuation calculation did not converge";

// A row with no result, and why.
SolvedRow failed_row(std::string error);

// A G or an E row (a D row: solve_distance_row). The row's values must lie
// in their cells' ranges.
SolvedRow solve_row(const RowInputs& row, AttenuationFn attenuation, SmoothPathCache& paths);

// The columns of a record. The first nine are the row's inputs, with the
// quantity solved for among them.
enum class Column {
  mode,
  units,
  label,
  freq,
  effective,
  sigma,
  epsilon,
  distance,
  field,
  screen,
  field_dbuv,
  p,
  b,
  attenuation,
  flat_earth_distance,
  beyond,
  smooth,
  excess_db,
  error,
};
inline constexpr std::size_t input_column_count = 9;
inline constexpr std::array<std::string_view, 19> column_names = {
    "mode",       "units",   "label",     "freq",        "effective",
    "sigma",      "epsilon", "distance",  "field",       "screen",
    "field_dbuv", "p",       "b",         "attenuation", "flat_earth_distance",
    "beyond",     "smooth",  "excess_db", "error"};
static_assert(column_names.size() == static_cast<std::size_t>(Column::error) + 1);
// The log's own columns, before the record's: the table's pass and the row's number in it.
inline constexpr std::array<std::string_view, 2> log_column_names = {"pass", "row"};

// The input column that holds the quantity a row solves for.
Column solved_column(Mode mode);

enum class NumberStyle {
  six_digits,      // 6 significant digits: the method is good to 0.2 %
  full_precision,  // the shortest decimal that reads back to the same double
};
std::string number_text(double v, NumberStyle style);

// The texts of the input columns, mode to field, as read or typed.
using RecordInputs = std::array<std::string, input_column_count>;

// Appends the record's columns, mode to error, to `line`: the inputs with
// the quantity solved for put in (empty when the row failed), then the
// results. `mode` is none when the row's mode could not be read.
void append_record(std::string& line, const RecordInputs& inputs, std::optional<Mode> mode, const SolvedRow& solved,
                   NumberStyle style);

// The header: the record's columns, after the log's own ones for a log.
std::string record_header(bool log);

}  // namespace dunax
