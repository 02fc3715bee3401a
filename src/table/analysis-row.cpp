#include "table/analysis-row.h"

#include "console/console.h"
#include "console/field-input.h"
#include "console/key-boxes.h"
#include "table/messages.h"
#include "table/table-layout.h"

namespace dunax {
namespace {

// A cell of the row on the screen: what it accepts, its left bar and the
// message for a value it refuses.
struct ScreenCell {
  const CellRule& rule;
  int column;
  Message message;
};

constexpr ScreenCell freq_on_screen{freq_cell, freq_column, Message::frequency};
constexpr ScreenCell eff_fld_on_screen{eff_fld_cell, eff_fld_column, Message::effective_field};
constexpr ScreenCell sigma_on_screen{sigma_cell, sigma_column, Message::conductivity};
constexpr ScreenCell epsilon_on_screen{epsilon_cell, epsilon_column, Message::dielectric};
constexpr ScreenCell field_on_screen{field_cell, field_column, Message::field_strength};

// Types one cell until its value is accepted; false when the user gave a
// value not greater than zero, which abandons the table.
bool enter_cell(int line, const ScreenCell& cell, double& v) {
  for (;;) {
    get_data(cell.column, line, &v);
    switch (check_cell(cell.rule, v)) {
      case CellCheck::restart: return false;
      case CellCheck::version: show_message(Message::version); break;
      case CellCheck::out_of_range: show_message(cell.message); break;
      case CellCheck::accepted:
        gotoxy(cell.column, line);
        print(cell.rule.format, v);
        return true;
    }
  }
}

// The computed row's result in its cell, or the notice that it has none.
void print_row_result(int line, const ComputedRow& row) {
  const ResultCell& cell = result_cell(row.inputs.mode);
  const int column = result_column(row.inputs.mode);
  if (row.result.value) {
    print_result(cell, column, line, *row.result.value);
  } else {
    // Mode E leaves its result cell as it is: empty.
    if (row.inputs.mode == Mode::field) print_empty(cell, column, line);
    show_message(Message::no_convergence);
  }
}

}  // namespace

int result_column(Mode mode) { return mode == Mode::field ? field_column : eff_fld_column; }

void print_result(const ResultCell& cell, int column, int line, double result) {
  gotoxy(column, line);
  print(cell.text_format, result_text(cell, result).c_str());
}

void print_empty(const ResultCell& cell, int column, int line) {
  gotoxy(column, line);
  print(cell.text_format, "");
}

std::optional<ComputedRow> analysis_row(int line, Mode mode, Unit unit, AttenuationFn attenuation) {
  RowInputs in{mode, unit, 0, 0, 0, 0, 0, 0};

  gotoxy(1, line);
  clreol();
  menu_1();
  do_day();

  if (!enter_cell(line, freq_on_screen, in.freq)) return std::nullopt;
  if (mode == Mode::field && !enter_cell(line, eff_fld_on_screen, in.eff_fld)) return std::nullopt;
  if (!enter_cell(line, sigma_on_screen, in.sigma)) return std::nullopt;
  if (!enter_cell(line, epsilon_on_screen, in.epsilon)) return std::nullopt;
  if (!enter_cell(line, {dist_cell(unit), dist_column, Message::distance}, in.dist)) return std::nullopt;

  if (lies_beyond_flat_earth(in.freq, in.dist, unit)) {
    gotoxy(flat_earth_marker_column, line);
    print("*");
    show_message(Message::beyond_flat_earth);
  }
  if (mode == Mode::effective && !enter_cell(line, field_on_screen, in.field)) return std::nullopt;

  const ComputedRow row{in, compute_row(in, attenuation)};
  print_row_result(line, row);
  gotoxy(1, line + 1);
  print("%s", border_line);
  return row;
}

}  // namespace dunax
