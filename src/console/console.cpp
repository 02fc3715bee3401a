#include "console/console.h"

#include <cstdarg>

#include "console/keys.h"
#include "console/program-end.h"
#include "numbers/number-format.h"
#include "numbers/program-fault.h"

namespace dunax {
namespace {

Console* active = nullptr;

}  // namespace

void end_program(EndReason reason, int status) {
  // The screen the program leaves is the one as it stands, the echo of the
  // last key too; nobody is left to see it once the input is gone.
  if (active != nullptr && reason != EndReason::input_closed) active->device().show(active->screen());
  throw ProgramEnd{reason, status};
}

Console::Console(Device& device) : device_(device), outer_(active) { active = this; }
Console::~Console() { active = outer_; }

// A service used with no Console live is a fault of the program, never of the
// user: it stops at once rather than write through a null pointer.
Console& console() {
  if (active == nullptr) program_fault("a console service was used with no Console live");
  return *active;
}
Screen& screen() { return console().screen(); }

void window(int left, int top, int right, int bottom) { screen().window(left, top, right, bottom); }
void gotoxy(int x, int y) { screen().gotoxy(x, y); }
int wherex() { return screen().wherex(); }
int wherey() { return screen().wherey(); }
void clrscr() { screen().clrscr(); }
void clreol() { screen().clreol(); }

void gettext(int left, int top, int right, int bottom, unsigned char* buf) {
  screen().gettext({left, top, right, bottom}, buf);
}
void puttext(int left, int top, int right, int bottom, const unsigned char* buf) {
  screen().puttext({left, top, right, bottom}, buf);
}

void putch(int c) {
  const auto code = static_cast<unsigned char>(c);
  if (code == '\a') {
    console().device().show(screen());  // the bell belongs to what is on screen now
    console().device().bell();
    return;
  }
  screen().write(code);
}

void print(const char* format, ...) {
  char text[format_buffer_size];
  va_list args;
  va_start(args, format);
  const int n = format_c_locale(text, sizeof text, format, args);
  va_end(args);
  for (int i = 0; i < n && text[i] != '\0'; ++i) putch(text[i]);
}

void beep() { print("\a"); }

int getch() {
  Console& c = console();
  c.device().show(c.screen());
  const int key = c.device().read_key();
  if (key == end_of_input) end_program(EndReason::input_closed, 1);
  return key;
}

int getche() {
  const int key = getch();
  putch(key);
  return key;
}

int wait_for_key() {
  const int key = getch();
  if (key == keys::ctrl_c) end_program(EndReason::keyboard_break, keyboard_break_status);
  return key;
}

int to_upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

CursorShape read_cursor_shape() { return screen().cursor_shape(); }
void set_cursor_shape(CursorShape shape) { screen().set_cursor_shape(shape); }

Date getdate() { return console().device().today(); }

void pause_for(std::chrono::milliseconds length) {
  Console& c = console();
  c.device().show(c.screen());
  c.device().pause(length);
}

bool wants_row_plot() { return console().device().wants_row_plot(); }
void show_row_plot(const RowPlot& plot) { console().device().show_row_plot(plot); }

bool wants_table_rows() { return console().device().wants_table_rows(); }
void keep_table_row(const std::string& header, const std::string& line) {
  console().device().keep_table_row(header, line);
}

}  // namespace dunax
