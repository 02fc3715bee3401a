#include "table/analysis-row.h"

#include "console/console.h"
#include "console/field-input.h"
#include "console/key-boxes.h"
#include "propagation/path.h"
#include "table/messages.h"
#include "table/result-cell.h"
#include "table/row-curves.h"
#include "table/table-layout.h"

namespace dunax {
namespace {

// What a cell accepts (both bounds inclusive), the message for any other
// value, and how an accepted value prints.
struct CellRule {
  int column;
  double low;
  double high;
  Message message;
  const char* format;
  bool shows_version = false;  // 61379 here shows the version line instead
};

constexpr double version_frequency = 61379;

// The distance range is 0.1 to 1000 miles in either unit. In kilometres the
// bounds are those miles at 1.60934 km each (message 5 rounds them to ".16km"
// and "1609km"), written out so that a typed bound equals its bound, which
// 0.1 * 1.60934 in doubles does not. The path itself is measured in statute
// miles of 1.609344 km (kdist).
constexpr double dist_km_low = 0.160934;
constexpr double dist_km_high = 1609.34;

constexpr char dist_format[] = "|%9.3f |";
constexpr char field_format[] = "| %10.4f |  ";

constexpr CellRule freq_cell{freq_column, 0.5, 2.0, Message::frequency, "| %6.3f  | ", true};
constexpr CellRule eff_fld_cell{eff_fld_column, 0.1, 5000.0, Message::effective_field, "|%8.2f | "};
constexpr CellRule sigma_cell{sigma_column, 0.1, 5000.0, Message::conductivity, "| %7.2f | "};
constexpr CellRule epsilon_cell{epsilon_column, 1.0, 100.0, Message::dielectric, "| %7.2f | "};
constexpr CellRule dist_miles_cell{dist_column, 0.1, 1000.0, Message::distance, dist_format};
constexpr CellRule dist_km_cell{dist_column, dist_km_low, dist_km_high, Message::distance, dist_format};
constexpr CellRule field_cell{field_column, 0.00001, 50000.0, Message::field_strength, field_format};

// The field strength prints as its cell prints it typed; the effective
// field stops at its right bar, one column short of its input form.
constexpr ResultCell field_result{field_column, field_format, "| %10s |  ", 10};
constexpr ResultCell effective_result{eff_fld_column, "|%8.2f |", "|%8s |", 8};

// Types one cell until its value is accepted; false when the user gave a
// value not greater than zero, which abandons the table.
bool enter_cell(int line, const CellRule& cell, double& v) {
  for (;;) {
    get_data(cell.column, line, &v);
    if (!(v > 0.0)) return false;
    if (cell.shows_version && v == version_frequency) {
      show_message(Message::version);
      continue;
    }
    if (v < cell.low || v > cell.high) {
      show_message(cell.message);
      continue;
    }
    gotoxy(cell.column, line);
    print(cell.format, v);
    return true;
  }
}

// The row's curves, for a device that draws them beside the screen; a row
// without a result has none.
void offer_row_plot(ComputedRow row, std::optional<double> result, const CellRule& dist_cell, AttenuationFn attenuation,
                    RowCurvesFn curves) {
  if (!curves || !wants_row_plot()) return;
  if (!result) {
    show_row_plot(RowPlot{});
    return;
  }
  (row.mode == Mode::field ? row.field : row.eff_fld) = *result;
  show_row_plot(curves(row, {dist_cell.low, dist_cell.high}, attenuation));
}

}  // namespace

RowOutcome analysis_row(int line, Mode mode, Unit unit, AttenuationFn attenuation, RowCurvesFn curves) {
  double freq = 0, eff_fld = 0, sigma = 0, epsilon = 0, dist = 0, field = 0;
  const double km_per_unit = kdist(unit);
  const CellRule& dist_cell = unit == Unit::kilometres ? dist_km_cell : dist_miles_cell;

  gotoxy(1, line);
  clreol();
  menu_1();
  do_day();

  if (!enter_cell(line, freq_cell, freq)) return RowOutcome::restart;
  if (mode == Mode::field && !enter_cell(line, eff_fld_cell, eff_fld)) return RowOutcome::restart;
  if (!enter_cell(line, sigma_cell, sigma)) return RowOutcome::restart;
  if (!enter_cell(line, epsilon_cell, epsilon)) return RowOutcome::restart;
  if (!enter_cell(line, dist_cell, dist)) return RowOutcome::restart;

  if (beyond_flat_earth(dist, flat_earth_distance(freq, km_per_unit))) {
    gotoxy(flat_earth_marker_column, line);
    print("*");
    show_message(Message::beyond_flat_earth);
  }
  const PathParameters path = path_parameters(freq, sigma, epsilon, dist, km_per_unit);
  if (mode == Mode::effective && !enter_cell(line, field_cell, field)) return RowOutcome::restart;

  const std::optional<double> a = attenuation(path.p, path.b);
  const ResultCell& cell = mode == Mode::field ? field_result : effective_result;
  std::optional<double> result;
  if (a) result = mode == Mode::field ? field_from_effective(*a, eff_fld, dist) : effective_from_field(*a, field, dist);
  if (result) {
    print_result(cell, line, *result);
  } else {
    // Mode E leaves its result cell as it is: empty.
    if (mode == Mode::field) print_empty(cell, line);
    show_message(Message::no_convergence);
  }

  gotoxy(1, line + 1);
  print("%s", border_line);
  offer_row_plot({mode, unit, freq, eff_fld, sigma, epsilon, dist, field}, result, dist_cell, attenuation, curves);
  return RowOutcome::complete;
}

}  // namespace dunax
