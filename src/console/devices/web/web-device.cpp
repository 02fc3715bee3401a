// The device of the web build: the page that holds the program. Everything
// that knows the browser is here and in the page script (web/page.js), which
// this file reaches through the `page` object the script hands the module.
// Blocking waits suspend the program by Asyncify until a browser event ends
// them, so nothing polls while the user thinks.
#include <emscripten.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "console/device.h"
#include "console/devices/cp437.h"
#include "console/devices/platform-device.h"
#include "console/keys.h"
#include "console/program-end.h"
#include "console/screen.h"

// clang-format off
EM_JS(int, page_present, (), {
  return typeof Module['page'] === 'object' && Module['page'] !== null ? 1 : 0;
});

// The page lays out a grid of this size, takes the keys from now on and
// hands them over as these codes.
EM_JS(void, page_open, (int columns, int rows, int extended, int enter, int backspace, int esc, int f1, int home,
                        int up, int pgup, int left, int right, int end, int down, int pgdn, int ins, int del,
                        int f11, int f12), {
  // The names are quoted, as every name the page shares with the program: the
  // closure compiler renames the program's own.
  Module['page']['open'](columns, rows, {
    'extended': extended, 'enter': enter, 'backspace': backspace, 'esc': esc, 'f1': f1, 'home': home, 'up': up,
    'pgup': pgup, 'left': left, 'right': right, 'end': end, 'down': down, 'pgdn': pgdn, 'ins': ins, 'del': del,
    'f11': f11, 'f12': f12});
});

// glyphs: one UTF-16 unit per cell, row after row.
EM_JS(void, page_paint, (const char16_t* glyphs, int cells, int cursor_col, int cursor_row, int cursor_visible,
                         int shape_start, int shape_end), {
  Module['page']['paint'](HEAPU16.subarray(glyphs >> 1, (glyphs >> 1) + cells), cursor_col, cursor_row,
                    cursor_visible !== 0, shape_start, shape_end);
});

EM_ASYNC_JS(int, page_next_key, (), {
  return await Module['page']['nextKey']();
});

EM_JS(void, page_bell, (), {
  Module['page']['bell']();
});

// The browser's local date as yyyymmdd.
EM_JS(int, page_today, (), {
  const now = new Date();
  return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
});

EM_JS(void, page_release, (), {
  Module['page']['release']();
});
// clang-format on

namespace dunax {
namespace {

class WebPage : public Device {
 public:
  WebPage() {
    page_open(screen_cols, screen_rows, keys::extended_key, keys::enter, keys::backspace, keys::esc, keys::f1,
              keys::home, keys::up, keys::pgup, keys::left, keys::right, keys::end, keys::down, keys::pgdn, keys::ins,
              keys::del, keys::f11, keys::f12);
  }
  ~WebPage() override { page_release(); }

  void show(const Screen& screen) override {
    for (int row = 1; row <= screen_rows; ++row)
      for (int col = 1; col <= screen_cols; ++col)
        glyphs_[(row - 1) * screen_cols + (col - 1)] =
            static_cast<char16_t>(cp437_to_unicode(screen.cell(col, row).ch));  // all of code page 437 is in the BMP
    const CursorShape shape = screen.cursor_shape();
    page_paint(glyphs_.data(), screen_cells, screen.cursor_col(), screen.cursor_row(), screen.cursor_visible() ? 1 : 0,
               shape.start & ~cursor_hidden_bit, shape.end);
  }

  // The page queues keys as they come, extended keys as their two codes.
  int read_key() override { return page_next_key(); }

  void bell() override { page_bell(); }

  Date today() override {
    const int yyyymmdd = page_today();
    return {yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100};
  }

  // One timer for the whole pause; keys typed meanwhile wait in the page's queue.
  void pause(std::chrono::milliseconds length) override { emscripten_sleep(static_cast<unsigned int>(length.count())); }

 private:
  std::array<char16_t, screen_cells> glyphs_{};
};

}  // namespace

std::unique_ptr<Device> open_platform_device(std::string& why_not) {
  if (page_present() == 0) {
    why_not = "dunax: there is no page to show the screen on";
    return nullptr;
  }
  return std::make_unique<WebPage>();
}

// The page never hands the program a Ctrl-C (it is the browser's copy), so
// this ends the program only if another path reports a keyboard break: the
// run ends with the status a shell would give.
void die_of_keyboard_break() { emscripten_force_exit(keyboard_break_status); }

}  // namespace dunax
