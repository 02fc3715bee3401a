// What the console needs of the world outside the program: a place to show
// the virtual screen, a keyboard, a bell, a clock and a calendar, and, where
// it has room beside the screen, a picture of the row just computed. The
// devices under devices/ provide it: the terminal, the web page, the Windows
// console and the scripted device of the headless runs. A device includes only
// this seam (device.h, screen.h, keys.h, program-end.h, row-plot.h), what the
// devices share (devices/*.h) and its own folder; the services never include
// a device.
#pragma once

#include <chrono>
#include <string>

namespace dunax {

class Screen;
struct RowPlot;

struct Date {
  int year;
  int month;  // 1 to 12
  int day;    // 1 to 31
};

inline constexpr int end_of_input = -1;

class Device {
 public:
  virtual ~Device() = default;
  // Make the user see the screen as it stands (cells, cursor, its visibility).
  virtual void show(const Screen& screen) = 0;
  // Block until a key code (0 to 255) is read; an extended key gives 0, then
  // its second code, on two calls. end_of_input once the keyboard is gone.
  virtual int read_key() = 0;
  virtual void bell() = 0;
  virtual Date today() = 0;
  // Hold still for a while; keys typed meanwhile stay queued for later reads.
  virtual void pause(std::chrono::milliseconds length) = 0;
  // A device that draws the row just computed beside the screen asks for it;
  // the program samples the curves only for one that does.
  virtual bool wants_row_plot() const { return false; }
  virtual void show_row_plot(const RowPlot& plot) { (void)plot; }
  // A device that keeps the table's rows for the user (to save them as a
  // file) asks for them: each row shown comes as one CSV line, without its
  // line end, under the header of such lines.
  virtual bool wants_table_rows() const { return false; }
  virtual void keep_table_row(const std::string& header, const std::string& line) {
    (void)header;
    (void)line;
  }
};

}  // namespace dunax
