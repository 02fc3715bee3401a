#include "table/analysis-row.h"

#include "console/console.h"
#include "console/error-line.h"
#include "console/field-input.h"
#include "console/key-boxes.h"
#include "propagation/path.h"

namespace dunax {
namespace {

// A cell of the table: where it stands, the values it accepts (both bounds
// inclusive), the message for any other, and how an accepted value prints.
struct CellSpec {
  int column;
  double low;
  double high;
  int message;
  const char* format;
};

// The distance range is 0.1 to 1000 miles in either unit.
constexpr double km_per_mile = 1.60934;

constexpr CellSpec freq_cell{2, 0.5, 2.0, msg_frequency, "| %6.3f  | "};
constexpr CellSpec eff_fld_cell{12, 0.1, 5000.0, msg_effective_field, "|%8.2f | "};
constexpr CellSpec sigma_cell{22, 0.1, 5000.0, msg_conductivity, "| %7.2f | "};
constexpr CellSpec epsilon_cell{32, 1.0, 100.0, msg_dielectric, "| %7.2f | "};
constexpr CellSpec dist_miles_cell{42, 0.1, 1000.0, msg_distance, "|%9.3f |"};
constexpr CellSpec dist_km_cell{42, 0.1 * km_per_mile, 1000 * km_per_mile, msg_distance, "|%9.3f |"};
constexpr CellSpec field_cell{53, 0.00001, 50000.0, msg_field_strength, "| %10.4f |  "};

constexpr double version_frequency = 61379;  // shows the version line instead

constexpr int result_column = 53;
constexpr int effective_result_column = 12;
constexpr int marker_column = 52;
const char field_result_format[] = "| %10.4f |  ";
const char effective_result_format[] = "|%8.2f |";
const char empty_result[] = "|            |  ";
const char bottom_border[] = " +---------+---------+---------+---------+----------+------------+";

void show_message(int er) { data_err(er, wherey()); }

// Types one cell until its value is accepted; false when the user gave a
// value not greater than zero, which abandons the table.
bool enter_cell(int line, const CellSpec& cell, double& v) {
  for (;;) {
    get_data(cell.column, line, &v);
    if (!(v > 0.0)) return false;
    if (&cell == &freq_cell && v == version_frequency) {
      show_message(msg_version);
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

}  // namespace

RowOutcome analysis_row(int line, int fld_type, double kdist, AttenuationFn attenuation) {
  double freq = 0, eff_fld = 0, sigma = 0, epsilon = 0, dist = 0, field = 0;
  const CellSpec& dist_cell = kdist == kdist_metric ? dist_km_cell : dist_miles_cell;

  gotoxy(1, line);
  clreol();
  menu_1();
  do_day();

  if (!enter_cell(line, freq_cell, freq)) return RowOutcome::restart;
  if (fld_type == mode_field && !enter_cell(line, eff_fld_cell, eff_fld)) return RowOutcome::restart;
  if (!enter_cell(line, sigma_cell, sigma)) return RowOutcome::restart;
  if (!enter_cell(line, epsilon_cell, epsilon)) return RowOutcome::restart;
  if (!enter_cell(line, dist_cell, dist)) return RowOutcome::restart;

  if (beyond_flat_earth(dist, flat_earth_distance(freq, kdist))) {
    gotoxy(marker_column, line);
    print("*");
    show_message(msg_beyond_flat_earth);
  }
  const PathParameters path = path_parameters(freq, sigma, epsilon, dist, kdist);

  if (fld_type == mode_effective) {
    if (!enter_cell(line, field_cell, field)) return RowOutcome::restart;
    const double a = attenuation(path.p, path.b);
    if (const auto result = effective_from_field(a, field, dist)) {
      gotoxy(effective_result_column, line);
      print(effective_result_format, *result);
    } else {
      show_message(msg_no_convergence);
    }
  } else {
    const double a = attenuation(path.p, path.b);
    gotoxy(result_column, line);
    if (const auto result = field_from_effective(a, eff_fld, dist)) {
      print(field_result_format, *result);
    } else {
      print("%s", empty_result);
      show_message(msg_no_convergence);
    }
  }

  gotoxy(1, line + 1);
  print("%s", bottom_border);
  return RowOutcome::complete;
}

}  // namespace dunax
