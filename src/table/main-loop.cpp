#include "table/main-loop.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "console/field-input.h"
#include "console/help.h"
#include "console/key-boxes.h"
#include "console/keys.h"
#include "table/analysis-row.h"
#include "table/table-layout.h"

namespace dunax {
namespace {

// Their exact lengths (80 and 88 characters) place everything below them:
// the subtitle's last 8 blanks spill onto row 3 and the prompts start on row 5.
const char title[] = "DUNAX +++ Flat Earth Ground-wave Field Strength for MF Waves +++                ";
const char subtitle[] = "                 <Based on FCC/OCE RS79-01 & FCC/OET R86-1>                             ";
static_assert(sizeof title - 1 == 80 && sizeof subtitle - 1 == 88);

const char mode_prompt[] = " Find <G>round-wave FIELD, <E>ffective Field, <H>elp, or <Q>uit: ";
const char unit_prompt[] = " Metric <K>M, English <M>I, <H>elp, or r<S>art: ";
const char label_prompt[] = " Label:  ";
constexpr int label_limit = 55;

const char header_titles[] = " |  Freq.  | Eff.FLD.|CONDCTVTY| Dielect | Distance | FLD Strngth|";
const char header_metric[] = " |  <mHz>  |<mv/m@km>|<mmho/ms>| Constnt |  <km>    |  <mv/m>    |";
const char header_english[] = " |  <mHz>  |<mv/m@mi>|<mmho/ms>| Constnt |  <mi>    |  <mv/m>    |";
const char print_screen_note[] = " <Prt sc>";

struct Prompt {
  int x, y;
};

Prompt here() { return {wherex(), wherey()}; }

// Draws a one-key prompt in place and reads its key with echo.
int ask(Prompt at, const char* text) {
  gotoxy(at.x, at.y);
  clreol();
  print("%s", text);
  return getche();
}

// The mode prompt; Q ends the program.
Mode ask_mode(Prompt at) {
  for (;;) {
    switch (ask(at, mode_prompt)) {
      case 'G':
      case 'g': return Mode::field;
      case 'E':
      case 'e': return Mode::effective;
      case 'H':
      case 'h': help(); break;
      case 'Q':
      case 'q': end_program(EndReason::quit, 0);
      default: break;
    }
  }
}

// The unit prompt; no unit when S asks for a restart.
std::optional<Unit> ask_units(Prompt at) {
  for (;;) {
    switch (ask(at, unit_prompt)) {
      case 'K':
      case 'k': return Unit::kilometres;
      case 'M':
      case 'm': return Unit::miles;
      case 'H':
      case 'h': help(); break;
      case 'S':
      case 's': return std::nullopt;
      default: break;
    }
  }
}

// The label as typed, without the blanks the line editor pads it with.
std::string ask_label(Prompt at) {
  char inputs[input_buffer_size];
  for (int y = at.y; y > at.y - 3; --y) {
    gotoxy(at.x, y);
    clreol();
  }
  print("%s", label_prompt);
  get_kybrd(inputs, label_limit, SAndH::letters);  // a label may hold S and H
  std::string label(inputs, label_limit);
  label.erase(label.find_last_not_of(' ') + 1);
  return label;
}

void print_header(Unit unit) {
  print("\n\n");
  print("%s\n", border_line);
  print("%s\n", header_titles);
  print("%s\n", unit == Unit::kilometres ? header_metric : header_english);
  print("%s\n", border_line);
}

enum class AfterRow { next, redo, restart };

AfterRow wait_after_row() {
  for (;;) {
    switch (getch()) {
      case keys::enter: return AfterRow::next;
      case 'R':
      case 'r': return AfterRow::redo;
      case 'S':
      case 's': return AfterRow::restart;
      case 'H':
      case 'h': help(); break;
      default: break;
    }
  }
}

// One pass, from the cleared screen to the restart that ends it.
void run_pass(int pass, AttenuationFn attenuation, std::span<RowListener* const> listeners) {
  clrscr();
  beep();
  print("%s", title);
  print("%s", subtitle);
  print("\n\n");
  const Mode mode = ask_mode(here());
  print("\n");
  const Prompt units_at = here();  // the label clears upwards from here
  const std::optional<Unit> unit = ask_units(units_at);
  if (!unit) return;
  const std::string label = ask_label(units_at);
  print_header(*unit);

  int line = first_line;
  for (;;) {
    const std::optional<ComputedRow> row = analysis_row(line, mode, *unit, attenuation);
    if (!row) return;
    for (RowListener* listener : listeners) listener->row_shown({pass, line - first_line + 1, label, *row});
    if (line == last_line) print("%s", print_screen_note);
    menu_2();
    switch (wait_after_row()) {
      case AfterRow::next:
        if (line == last_line) return;
        ++line;
        break;
      case AfterRow::redo: break;
      case AfterRow::restart: return;
    }
  }
}

}  // namespace

RunResult run_dunax(AttenuationFn attenuation, std::span<RowListener* const> listeners) {
  try {
    for (int pass = 1;; ++pass) run_pass(pass, attenuation, listeners);
  } catch (const ProgramEnd& end) {
    return {end.reason, end.status};
  }
}

}  // namespace dunax
