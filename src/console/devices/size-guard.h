// The rule every device keeps about the size of its window. The program draws
// on 80 x 25 cells; while the window is smaller, the user sees a notice
// instead of a screen cut short, nothing typed reaches the program, and
// Ctrl-C still ends it. Once the window is large enough again, the screen is
// drawn afresh. The device only tells the window's size and draws what the
// guard asks for.
#pragma once

#include <array>
#include <string_view>

#include "console/screen.h"

namespace dunax {

// What the user sees while the window is too small, one line a row from the
// top left, each cut to the window's width.
inline constexpr std::string_view size_notice[] = {
    "DUNAX needs a terminal of at least 80 x 25.",
    "Make this one larger to go on;",
    "Ctrl-C ends the program.",
};

struct WindowSize {
  int cols;
  int rows;
};

// A device's window, as the guard draws on it. Rows and columns count from 1.
class Window {
 public:
  virtual WindowSize size() = 0;
  // Every cell blank.
  virtual void clear() = 0;
  // `count` screen cells from column `col` of row `row` on.
  virtual void put_cells(int row, int col, const Cell* cells, int count) = 0;
  // A line of plain text from column 1 of `row`, already cut to the width.
  virtual void put_text(int row, std::string_view text) = 0;
  virtual void set_cursor_visible(bool visible) = 0;
  virtual void move_cursor(int col, int row) = 0;
  // Makes what was drawn show, for a window that gathers its output.
  virtual void flush() {}

 protected:
  ~Window() = default;
};

class SizeGuard {
 public:
  explicit SizeGuard(Window& window) : window_(window) {}

  // A window taken over: blank, or the notice if it is too small already.
  void start();
  // The program's screen as it stands now: drawn unless the window is too
  // small, only the cells that differ from what the window shows.
  void show(const Screen& screen);
  // The window has a new size: the notice if it is too small now, else the
  // whole screen afresh.
  void resized();
  // The whole window drawn afresh at the same size (the notice or the
  // screen), over whatever it shows now.
  void redraw();
  // Whether a key the device read goes to the program. While the window is
  // too small none does: nothing can be typed into a screen the user cannot
  // see, and Ctrl-C ends the program as the keyboard break.
  bool passes(int code);

  bool too_small() const { return too_small_; }

 private:
  bool fits() const;
  void paint(const Screen& screen);
  void show_notice();

  Window& window_;
  bool too_small_ = false;
  const Screen* last_ = nullptr;            // the screen to draw again, once there is one
  std::array<Cell, screen_cells> shown_{};  // what the window shows now
  bool shown_valid_ = false;                // false: the window shows something else (blank, the notice)
};

}  // namespace dunax
