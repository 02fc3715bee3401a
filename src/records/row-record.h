// One record of a computed row, as the batch writes it and the log and the
// page's saved table keep it: the row's inputs, the quantity it finds, and
// what it takes to audit the result, over the flat and the smooth earth.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "records/mixed-results.h"
#include "records/smooth-path-cache.h"
#include "row/row.h"

namespace dunax {

// What a record's row finds from the other two quantities, the field (G),
// the effective field (E) or the distance (D) at which the field falls to
// the wanted value, with the flat-earth results at its distance. With an
// error, the flat earth's results hold only where `flat_holds` says so, and
// the smooth earth's where they have a value.
struct SolvedRow {
  std::string error;
  bool flat_holds = false;             // with an error: the flat earth's results hold all the same (a D row)
  double value = 0;                    // the quantity solved for
  std::string screen;                  // G and E: the result exactly as the screen's cell prints it
  double field = 0;                    // mV/m at the row's distance
  RowResult result{};                  // at the row's distance, or the one found
  std::optional<double> smooth;        // the same quantity over the smooth earth
  std::optional<double> smooth_field;  // the smooth earth's field, mV/m, at the row's distance (D: at `smooth`)
  std::optional<double> excess_db;     // G and E: the flat-earth field over the smooth-earth one, in dB
  // A row over several grounds: the rest of what it finds. Its own columns
  // hold Millington's result, and those of one ground's flat earth (p, b,
  // attenuation, beyond, excess_db) stay empty.
  std::optional<MixedResults> mixed;
};

inline constexpr char no_convergence_text[] = "the attenuation calculation did not converge";

// The field strength in mV/m as dBµV/m: 20·log10(field) + 60.
double dbuv(double field);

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
  smooth_dbuv,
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
inline constexpr std::array<std::string_view, 20> column_names = {
    "mode",   "units",  "label",      "freq",        "effective", "sigma", "epsilon",     "distance",
    "field",  "screen", "field_dbuv", "smooth_dbuv", "p",         "b",     "attenuation", "flat_earth_distance",
    "beyond", "smooth", "excess_db",  "error"};
static_assert(column_names.size() == static_cast<std::size_t>(Column::error) + 1);
// The log's own columns, before the record's: the run of the program, the
// table's pass in it and the row's number in the table.
inline constexpr std::array<std::string_view, 3> log_column_names = {"run", "pass", "row"};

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
