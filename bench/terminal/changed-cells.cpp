// Runs DUNAX headless on a key script and counts, for every key, the screen
// cells it changed: what a terminal at least has to be told.
//
// Input (standard input): the key codes, decimal, separated by blanks.
// Output: one line per key read, then one for the end of the run:
//   read K cells N runs R glyph_bytes G naive_bytes F shown_cells S shows W
//        cursor_moves M visibility_changes V bells B
// Line K (K >= 1) describes what key K-1 did; line 0 the start screen (against
// a blank terminal); the "end" line what followed the last key.
//   cells        cells whose glyph differs from the screen at the previous read
//   runs         horizontal runs of such cells (each needs a cursor move)
//   glyph_bytes  UTF-8 bytes of their glyphs
//   naive_bytes  glyph_bytes plus one xterm cursor address per run and one
//                for the final cursor when it moved: what a plain cell-diffing
//                layer would send (curses often does better)
//   shown_cells  changed cells summed over every show of the screen in
//                between (a show before a bell or a pause flushes the screen)
//   shows        shows of the screen since the previous read
//   cursor_moves / visibility_changes  among those shows
//   bells        bells since the previous read
#include <cstdio>
#include <iostream>
#include <string>

#include "console/console.h"
#include "console/devices/cp437.h"
#include "console/devices/scripted/scripted-device.h"
#include "propagation/attenuation.h"
#include "table/main-loop.h"

namespace {

using dunax::Screen;

int utf8_length(char32_t c) {
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c < 0x10000) return 3;
  return 4;
}

int cup_length(int row, int col) {
  return static_cast<int>(std::to_string(row).size() + std::to_string(col).size()) + 4;
}

bool same_glyph(const Screen& a, const Screen& b, int col, int row) {
  return a.cell(col, row).ch == b.cell(col, row).ch;
}

struct Diff {
  long cells = 0;
  long runs = 0;
  long glyph_bytes = 0;
  long naive_bytes = 0;
};

Diff diff(const Screen& before, const Screen& after) {
  Diff d;
  for (int row = 1; row <= dunax::screen_rows; ++row) {
    bool in_run = false;
    for (int col = 1; col <= dunax::screen_cols; ++col) {
      if (same_glyph(before, after, col, row)) {
        in_run = false;
        continue;
      }
      const int bytes = utf8_length(dunax::cp437_to_unicode(after.cell(col, row).ch));
      ++d.cells;
      d.glyph_bytes += bytes;
      d.naive_bytes += bytes;
      if (!in_run) {
        ++d.runs;
        d.naive_bytes += cup_length(row, col);
      }
      in_run = true;
    }
  }
  if (before.cursor_col() != after.cursor_col() || before.cursor_row() != after.cursor_row())
    d.naive_bytes += cup_length(after.cursor_row(), after.cursor_col());
  return d;
}

class CountingDevice : public dunax::ScriptedDevice {
 public:
  CountingDevice() {
    on_read = [this](const Screen& s) {
      report(std::to_string(reads_++), s);
      last_read_ = s;
    };
  }

  void show(const Screen& screen) override {
    const Diff d = diff(last_shown_, screen);
    shown_cells_ += d.cells;
    ++shows_;
    if (screen.cursor_col() != last_shown_.cursor_col() || screen.cursor_row() != last_shown_.cursor_row())
      ++cursor_moves_;
    if (screen.cursor_visible() != last_shown_.cursor_visible()) ++visibility_changes_;
    last_shown_ = screen;
    ScriptedDevice::show(screen);
  }

  void bell() override {
    ++bells_;
    ScriptedDevice::bell();
  }

  void report(const std::string& label, const Screen& s) {
    const Diff d = diff(last_read_, s);
    std::printf(
        "read %s cells %ld runs %ld glyph_bytes %ld naive_bytes %ld shown_cells %ld shows %ld cursor_moves %ld "
        "visibility_changes %ld bells %ld\n",
        label.c_str(), d.cells, d.runs, d.glyph_bytes, d.naive_bytes, shown_cells_, shows_, cursor_moves_,
        visibility_changes_, bells_);
    shown_cells_ = shows_ = cursor_moves_ = visibility_changes_ = bells_ = 0;
  }

 private:
  Screen last_read_;  // blank, as the terminal is once curses has cleared it
  Screen last_shown_;
  long reads_ = 0;
  long shown_cells_ = 0;
  long shows_ = 0;
  long cursor_moves_ = 0;
  long visibility_changes_ = 0;
  long bells_ = 0;
};

}  // namespace

int main() {
  CountingDevice device;
  int code = 0;
  while (std::cin >> code) device.press(code);
  dunax::RunResult result{};
  Screen final_screen;
  {
    dunax::Console console(device);
    result = dunax::run_dunax(dunax::flat_earth);
    final_screen = console.screen();
  }
  device.report("end", final_screen);
  std::printf("status %d keys_left %zu pauses %zu\n", result.status, device.keys_left(), device.pause_count());
  return 0;
}
