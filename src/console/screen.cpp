#include "console/screen.h"

namespace dunax {
namespace {

bool valid(Rect r) {
  return r.left >= 1 && r.top >= 1 && r.right <= screen_cols && r.bottom <= screen_rows && r.left <= r.right &&
         r.top <= r.bottom;
}

}  // namespace

Screen::Screen() = default;

void Screen::window(int left, int top, int right, int bottom) {
  const Rect r{left, top, right, bottom};
  if (!valid(r)) return;
  win_ = r;
  pos_ = index(left, top);
}

void Screen::gotoxy(int x, int y) {
  const int col = win_.left + x - 1;
  const int row = win_.top + y - 1;
  if (col < win_.left || col > win_.right || row < win_.top || row > win_.bottom) return;
  pos_ = index(col, row);
}

int Screen::cursor_col() const { return shown_pos() % screen_cols + 1; }
int Screen::cursor_row() const { return shown_pos() / screen_cols + 1; }
int Screen::wherex() const { return cursor_col() - win_.left + 1; }
int Screen::wherey() const { return cursor_row() - win_.top + 1; }

void Screen::clrscr() {
  for (int row = win_.top; row <= win_.bottom; ++row)
    for (int col = win_.left; col <= win_.right; ++col) cells_[index(col, row)] = Cell{};
  pos_ = index(win_.left, win_.top);
}

void Screen::clreol() {
  if (pos_ >= screen_cells) return;
  const int row = cursor_row();
  for (int col = cursor_col(); col <= win_.right; ++col) cells_[index(col, row)] = Cell{};
}

void Screen::write(unsigned char c) {
  switch (c) {
    case '\n':
      if (pos_ < screen_cells) pos_ = (pos_ / screen_cols + 1) * screen_cols;
      return;
    case '\r':
      if (pos_ < screen_cells) pos_ = pos_ / screen_cols * screen_cols;
      return;
    case '\b':
      if (pos_ % screen_cols != 0) --pos_;
      return;
    default:
      if (pos_ >= screen_cells) return;  // nothing scrolls
      cells_[pos_] = Cell{c, normal_attribute};
      ++pos_;
  }
}

bool Screen::gettext(Rect r, unsigned char* buf) const {
  if (!valid(r)) return false;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) {
      const Cell& c = cells_[index(col, row)];
      *buf++ = c.ch;
      *buf++ = c.attr;
    }
  return true;
}

bool Screen::puttext(Rect r, const unsigned char* buf) {
  if (!valid(r)) return false;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) {
      Cell& c = cells_[index(col, row)];
      c.ch = *buf++;
      c.attr = *buf++;
    }
  return true;
}

std::string Screen::row_text(int row) const {
  std::string text;
  text.reserve(screen_cols);
  for (int col = 1; col <= screen_cols; ++col) text.push_back(static_cast<char>(cell(col, row).ch));
  return text;
}

}  // namespace dunax
