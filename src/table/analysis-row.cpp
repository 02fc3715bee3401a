#include "table/analysis-row.h"

#include "console/console.h"
#include "console/field-input.h"
#include "console/key-boxes.h"
#include "table/messages.h"
#include "table/result-cell.h"
#include "table/table-layout.h"

namespace dunax {
namespace {

// Types one cell until its value is accepted; false when the user gave a
// value not greater than zero, which abandons the table.
bool enter_cell(int line, const CellRule& cell, double& v) {
  for (;;) {
    get_data(cell.column, line, &v);
    switch (check_cell(cell, v)) {
      case CellCheck::restart: return false;
      case CellCheck::version: show_message(Message::version); break;
      case CellCheck::out_of_range: show_message(cell.message); break;
      case CellCheck::accepted:
        gotoxy(cell.column, line);
        print(cell.format, v);
        return true;
    }
  }
}

// The computed row's result in its cell, or the notice that it has none.
void print_row_result(int line, const ComputedRow& row) {
  const ResultCell& cell = result_cell(row.inputs.mode);
  if (row.result.value) {
    print_result(cell, line, *row.result.value);
  } else {
    // Mode E leaves its result cell as it is: empty.
    if (row.inputs.mode == Mode::field) print_empty(cell, line);
    show_message(Message::no_convergence);
  }
}

}  // namespace

std::optional<ComputedRow> analysis_row(int line, Mode mode, Unit unit, AttenuationFn attenuation) {
  RowInputs in{mode, unit, 0, 0, 0, 0, 0, 0};

  gotoxy(1, line);
  clreol();
  menu_1();
  do_day();

  if (!enter_cell(line, freq_cell, in.freq)) return std::nullopt;
  if (mode == Mode::field && !enter_cell(line, eff_fld_cell, in.eff_fld)) return std::nullopt;
  if (!enter_cell(line, sigma_cell, in.sigma)) return std::nullopt;
  if (!enter_cell(line, epsilon_cell, in.epsilon)) return std::nullopt;
  if (!enter_cell(line, dist_cell(unit), in.dist)) return std::nullopt;

  if (lies_beyond_flat_earth(in.freq, in.dist, unit)) {
    gotoxy(flat_earth_marker_column, line);
    print("*");
    show_message(Message::beyond_flat_earth);
  }
  if (mode == Mode::effective && !enter_cell(line, field_cell, in.field)) return std::nullopt;

  const ComputedRow row{in, compute_row(in, attenuation)};
  print_row_result(line, row);
  gotoxy(1, line + 1);
  print("%s", border_line);
  return row;
}

}  // namespace dunax
