// Comparing screens and telling the help pages, for the headless tests, the
// soak and the fuzz targets.
#pragma once

#include <string>

#include "console/help-text.h"
#include "console/screen.h"
#include "support/screen-texts.h"

namespace dunax::testing {

// The key boxes stand from column 71 of row 5 down.
inline constexpr int box_column = 71;

// Pads a text with blanks to a whole screen row.
inline std::string full_row(std::string text) {
  text.resize(screen_cols, ' ');
  return text;
}

// The same cells, the cursor at the same place, and equally visible.
inline bool same_screen(const Screen& a, const Screen& b) {
  for (int row = 1; row <= screen_rows; ++row)
    for (int col = 1; col <= screen_cols; ++col)
      if (!(a.cell(col, row) == b.cell(col, row))) return false;
  return a.cursor_col() == b.cursor_col() && a.cursor_row() == b.cursor_row() &&
         a.cursor_visible() == b.cursor_visible();
}

// Whether row `row` holds `text` from column 1, and blanks after it.
inline bool row_holds(const Screen& s, int row, const char* text) {
  int col = 1;
  for (; *text != '\0'; ++text, ++col)
    if (col > screen_cols || s.cell(col, row).ch != static_cast<unsigned char>(*text)) return false;
  for (; col <= screen_cols; ++col)
    if (s.cell(col, row).ch != ' ') return false;
  return true;
}

// The help page (0 to 3) that the screen shows, every row of it and the
// footer; -1 when it shows none.
inline int help_page_on(const Screen& s) {
  if (!row_holds(s, screen_rows, help_footer)) return -1;
  for (int pg = 0; pg < help_pages; ++pg) {
    bool all = true;
    for (int row = 1; row <= help_lines && all; ++row) all = row_holds(s, row, help_msg[pg][row - 1]);
    if (all) return pg;
  }
  return -1;
}

}  // namespace dunax::testing
