// Fuzz target: the line editor with any bytes as keys. The first four bytes
// place the entry: byte 0 picks the label (row 4, column 10, 55 characters),
// a table cell (row 10 to 24, 7 characters), or any row, column and limit
// of at least 1 that fit the row (bytes 1 to 3); the rest are the keys. S and
// H are letters on row 4, as for the label, and commands elsewhere. The screen starts
// full of text; at every key read it must be a help page, or unchanged but
// for the cells of the entry; when the entry ends the buffer must hold
// exactly `limit` characters from 32 to 127 and a NUL, as shown on screen.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "console/console.h"
#include "console/devices/scripted/scripted-device.h"
#include "console/field-input.h"
#include "console/keys.h"
#include "console/program-end.h"
#include "support/screens.h"

namespace {

using dunax::Screen;

[[noreturn]] void fail(const char* why, int row, int col, int limit) {
  std::fprintf(stderr, "line editor at row %d, column %d, limit %d: %s\n", row, col, limit, why);
  std::abort();
}

// The text the screen holds before the entry: a different glyph in nearly
// every cell, so that any stray write shows.
unsigned char glyph_at(int col, int row) { return static_cast<unsigned char>(33 + (row * 7 + col) % 94); }

// The label's row: there S and H are letters, as the main loop asks.
constexpr int label_row = 4;

struct Entry {
  int row, col, limit;
  dunax::SAndH s_and_h() const { return row == label_row ? dunax::SAndH::letters : dunax::SAndH::commands; }

  void expect(bool ok, const char* why) const {
    if (!ok) fail(why, row, col, limit);
  }

  // Outside the help pager: the cells of the entry hold typed text up to the
  // cursor and, after it, blanks or what stood there before. With `whole`,
  // every other cell is as it was too (a stray write outside the entry would
  // stay, so the whole screen is compared only now and then).
  void check_editing(const Screen& s, bool whole) const {
    const dunax::Rect w = s.window_rect();
    expect(w.left == 1 && w.top == 1 && w.right == 80 && w.bottom == 25, "the window is not the whole screen");
    expect(s.cursor_visible(), "the cursor is hidden while typing");
    expect(s.cursor_row() == row && s.cursor_col() >= col && s.cursor_col() <= col + limit,
           "the cursor left the entry");
    for (int r = whole ? 1 : row; r <= (whole ? dunax::screen_rows : row); ++r)
      for (int c = 1; c <= dunax::screen_cols; ++c) {
        const dunax::Cell& cell = s.cell(c, r);
        expect(cell.attr == dunax::normal_attribute, "an attribute changed");
        const bool in_entry = r == row && c >= col && c < col + limit;
        if (!in_entry) {
          expect(cell.ch == glyph_at(c, r), "a cell outside the entry changed");
        } else if (c < s.cursor_col()) {
          expect(cell.ch >= 32 && cell.ch <= 127, "a typed cell shows a code outside 32 to 127");
        } else {
          expect(cell.ch == ' ' || cell.ch == glyph_at(c, r), "text after the cursor");
        }
      }
  }
};

struct Watch {
  Entry entry;
  bool in_help = false;
  Screen before_help, last;
  int reads = 0;

  void at_read(const Screen& s) {
    ++reads;
    const int pg = dunax::testing::help_page_on(s);
    if (pg >= 0) {
      entry.expect(!s.cursor_visible(), "the cursor shows on a help page");
      if (!in_help) {
        entry.expect(entry.s_and_h() == dunax::SAndH::commands, "H opened the help pager where it is a letter");
        entry.expect(pg == 0, "the help pager opened past its first page");
        entry.check_editing(last, true);
        before_help = last;
        in_help = true;
      }
    } else {
      if (in_help)
        entry.expect(dunax::testing::same_screen(s, before_help), "the help pager did not give back the screen");
      in_help = false;
      entry.check_editing(s, false);
      last = s;  // the screen that the help pager, if it opens next, must give back
    }
  }
};

constexpr int cell_columns[] = {2, 12, 22, 32, 42, 53};

Entry place(const std::uint8_t* head) {
  switch (head[0] % 3) {
    case 0: return {label_row, 10, 55};
    case 1: return {10 + head[1] % 15, cell_columns[head[2] % 6] + 2, 7};
    default: {
      const int col = 1 + head[2] % 79;
      // 0 <= limit and col + limit <= 80.
      return {1 + head[1] % 25, col, head[3] % (81 - col)};
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  Watch watch;
  watch.entry = place(data);
  const Entry& e = watch.entry;
  dunax::ScriptedDevice device;
  device.keep_pause_screens = false;
  for (std::size_t i = 4; i < size; ++i) device.press(data[i]);
  device.on_read = [&](const Screen& s) { watch.at_read(s); };

  dunax::Console console(device);
  unsigned char cells[2 * dunax::screen_cells];
  for (int i = 0; i < dunax::screen_cells; ++i) {
    cells[2 * i] = glyph_at(i % 80 + 1, i / 80 + 1);
    cells[2 * i + 1] = dunax::normal_attribute;
  }
  dunax::puttext(1, 1, 80, 25, cells);
  dunax::gotoxy(e.col, e.row);
  watch.last = console.screen();

  // Exactly limit + 1 characters, so that a write past the NUL is a heap
  // overflow; the fill shows any position left unwritten.
  const std::unique_ptr<char[]> buf(new char[static_cast<std::size_t>(e.limit) + 1]);
  std::memset(buf.get(), 0xAA, static_cast<std::size_t>(e.limit) + 1);
  try {
    dunax::get_kybrd(buf.get(), e.limit, e.s_and_h());
  } catch (const dunax::ProgramEnd& end) {
    // Ctrl-C while waiting for a key, or no keys left.
    const std::size_t read = size - 4 - device.keys_left();
    if (end.reason == dunax::EndReason::keyboard_break)
      e.expect(read > 0 && data[4 + read - 1] == dunax::keys::ctrl_c && !watch.in_help,
               "a keyboard break without Ctrl-C at the editor");
    else
      e.expect(end.reason == dunax::EndReason::input_closed && device.keys_left() == 0, "the entry ended oddly");
    if (!watch.in_help) e.check_editing(console.screen(), true);
    return 0;
  }

  const std::size_t read = size - 4 - device.keys_left();
  e.expect(read > 0, "the entry ended without a key");
  const int last = data[4 + read - 1];
  const bool by_s = (last == 'S' || last == 's') && e.s_and_h() == dunax::SAndH::commands;
  e.expect(last == 13 || by_s, "the entry ended on a key other than Enter or S");
  const Screen& s = console.screen();
  e.check_editing(s, true);
  e.expect(buf[e.limit] == '\0', "no NUL at position limit");
  const int held = s.cursor_col() - e.col;
  for (int k = 0; k < e.limit; ++k) {
    const unsigned char c = static_cast<unsigned char>(buf[k]);
    e.expect(c >= 32 && c <= 127, "the buffer holds a code outside 32 to 127");
    if (by_s || k >= held)
      e.expect(c == ' ', "the buffer is not filled with blanks after the typed text");
    else
      e.expect(s.cell(e.col + k, e.row).ch == c, "the buffer differs from the typed text on screen");
  }
  return 0;
}
