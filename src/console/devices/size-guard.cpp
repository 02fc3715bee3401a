#include "console/devices/size-guard.h"

#include <algorithm>

#include "console/keys.h"
#include "console/program-end.h"

namespace dunax {

void SizeGuard::start() {
  window_.clear();
  shown_valid_ = false;
  too_small_ = !fits();
  if (too_small_) show_notice();
}

void SizeGuard::show(const Screen& screen) {
  last_ = &screen;
  if (!too_small_) paint(screen);
}

void SizeGuard::resized() {
  too_small_ = !fits();
  redraw();
}

void SizeGuard::redraw() {
  if (too_small_) {
    show_notice();
    return;
  }
  window_.clear();
  shown_valid_ = false;
  if (last_ != nullptr) paint(*last_);
}

bool SizeGuard::passes(int code) {
  if (!too_small_) return true;
  if (code == keys::ctrl_c) end_program(EndReason::keyboard_break, keyboard_break_status);
  return false;
}

bool SizeGuard::fits() const {
  const WindowSize size = window_.size();
  return size.cols >= screen_cols && size.rows >= screen_rows;
}

// Each row is drawn from its first changed cell to its last. A cursor that
// goes is hidden before the cells change and one that comes is shown after
// them, so that no one sees it over text it does not belong to.
void SizeGuard::paint(const Screen& screen) {
  const bool visible = screen.cursor_visible();
  if (!visible) window_.set_cursor_visible(false);
  for (int row = 1; row <= screen_rows; ++row) {
    Cell* shown_row = &shown_[(row - 1) * screen_cols];
    const Cell* row_cells = &screen.cell(1, row);
    int first = 0;
    while (first < screen_cols && shown_valid_ && shown_row[first] == row_cells[first]) ++first;
    if (first == screen_cols) continue;
    int last = screen_cols - 1;
    while (shown_valid_ && shown_row[last] == row_cells[last]) --last;
    window_.put_cells(row, first + 1, row_cells + first, last - first + 1);
    std::copy(row_cells + first, row_cells + last + 1, shown_row + first);
  }
  shown_valid_ = true;
  window_.move_cursor(screen.cursor_col(), screen.cursor_row());
  if (visible) window_.set_cursor_visible(true);
  window_.flush();
}

void SizeGuard::show_notice() {
  window_.set_cursor_visible(false);
  window_.clear();
  shown_valid_ = false;
  const WindowSize size = window_.size();
  int row = 1;
  for (std::string_view line : size_notice)
    if (row <= size.rows) window_.put_text(row++, line.substr(0, static_cast<std::size_t>(std::max(size.cols, 0))));
  window_.flush();
}

}  // namespace dunax
