// The text console services: the screen, cursor and window of the virtual
// screen, formatted output at the cursor and key input, on whichever device
// the running Console is bound to.
#pragma once

#include <chrono>
#include <string>

#include "console/device.h"
#include "console/row-plot.h"
#include "console/screen.h"
#include "numbers/number-format.h"

namespace dunax {

// Binds a device to a fresh virtual screen for the lifetime of the object;
// the services below act on the innermost live Console.
class Console {
 public:
  explicit Console(Device& device);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen& screen() { return screen_; }
  Device& device() { return device_; }

 private:
  Device& device_;
  Screen screen_;
  Console* outer_;
};

Console& console();
Screen& screen();

void window(int left, int top, int right, int bottom);
void gotoxy(int x, int y);
int wherex();
int wherey();
void clrscr();
void clreol();
void gettext(int left, int top, int right, int bottom, unsigned char* buf);
void puttext(int left, int top, int right, int bottom, const unsigned char* buf);

// Formatted output at the cursor, by the program's own formatter
// (number-format.h); "\a" sounds the bell.
void print(const char* format, ...) __attribute__((format(printf, 1, 2))) DUNAX_KNOWN_FORMAT(format);
void putch(int c);
void beep();  // one bell: the character "\a" written at the cursor

int getch();   // one key code, no echo
int getche();  // one key code, echoed at the cursor
// The line editor's wait for a key: a Ctrl-C found waiting is the keyboard
// break and ends the program; any other code is returned.
int wait_for_key();

int to_upper(int c);  // a to z only; every other code unchanged

CursorShape read_cursor_shape();
void set_cursor_shape(CursorShape shape);

Date getdate();
void pause_for(std::chrono::milliseconds length);

// The row just computed, for a device that draws it beside the screen.
bool wants_row_plot();
void show_row_plot(const RowPlot& plot);

// The record of each row shown, for a device that keeps the table for the user.
bool wants_table_rows();
void keep_table_row(const std::string& header, const std::string& line);

}  // namespace dunax
