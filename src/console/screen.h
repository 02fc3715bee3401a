// The virtual text screen: 80 x 25 cells of a code page 437 character and an
// attribute, one cursor and a window. The program writes only here; a device
// shows it on a real terminal (or a test reads it).
#pragma once

#include <array>
#include <string>

namespace dunax {

inline constexpr int screen_cols = 80;
inline constexpr int screen_rows = 25;
inline constexpr int screen_cells = screen_cols * screen_rows;
inline constexpr unsigned char normal_attribute = 0x07;   // light grey on black
inline constexpr unsigned char cursor_hidden_bit = 0x20;  // bit 5 of the start-line byte

// The code page 437 arrows, which the help pager's footer shows; a terminal
// without Unicode draws them with its own line-drawing arrows.
inline constexpr unsigned char cp437_up_arrow = 24;
inline constexpr unsigned char cp437_down_arrow = 25;

struct Cell {
  unsigned char ch = ' ';
  unsigned char attr = normal_attribute;
  bool operator==(const Cell&) const = default;
};

// The cursor shape as the video BIOS keeps it: start and end scan line.
struct CursorShape {
  unsigned char start = 6;
  unsigned char end = 7;
  bool operator==(const CursorShape&) const = default;
};

// Columns and rows count from 1, as on the screen.
struct Rect {
  int left, top, right, bottom;
};

class Screen {
 public:
  Screen();

  // The window confines clearing and cursor addressing, not output.
  void window(int left, int top, int right, int bottom);
  void gotoxy(int x, int y);  // window-relative; an address outside the window is ignored
  int wherex() const;         // window-relative
  int wherey() const;
  void clrscr();
  void clreol();

  // One character of output at the cursor: "\n" goes to column 1 of the next
  // row, "\r" to column 1 of this row, code 8 one column left (erasing
  // nothing); any other code is stored as a glyph. Past column 80 output goes
  // on at column 1 of the next row; past the end of row 25 it is dropped.
  void write(unsigned char c);

  // Save and restore a rectangle in screen coordinates, two bytes a cell.
  bool gettext(Rect r, unsigned char* buf) const;
  bool puttext(Rect r, const unsigned char* buf);

  CursorShape cursor_shape() const { return shape_; }
  void set_cursor_shape(CursorShape s) { shape_ = s; }
  bool cursor_visible() const { return (shape_.start & cursor_hidden_bit) == 0; }

  // Absolute cursor position (1-based), as the user sees it.
  int cursor_col() const;
  int cursor_row() const;
  Rect window_rect() const { return win_; }

  const Cell& cell(int col, int row) const { return cells_[index(col, row)]; }
  std::string row_text(int row) const;  // 80 characters, cell by cell

 private:
  static int index(int col, int row) { return (row - 1) * screen_cols + (col - 1); }
  int shown_pos() const { return pos_ < screen_cells ? pos_ : screen_cells - 1; }

  std::array<Cell, screen_cells> cells_{};
  int pos_ = 0;  // linear cursor position; screen_cells means past the end of row 25
  Rect win_{1, 1, screen_cols, screen_rows};
  CursorShape shape_{};
};

}  // namespace dunax
