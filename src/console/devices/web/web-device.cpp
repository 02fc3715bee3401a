// The device of the web build: the page that holds the program. Everything
// that knows the browser is here and in the page script (web/page/), which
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
#include "console/row-plot.h"
#include "console/screen.h"

// clang-format off
// Every name the page shares with the program is quoted: the closure
// compiler renames the program's own.
EM_JS(int, page_present, (), {
  return typeof Module['page'] === 'object' && Module['page'] !== null ? 1 : 0;
});

// The page lays out a grid of this size and takes the keys from now on. It
// hands them over as the codes of the key table (a JSON object, by the
// names the page knows the keys by), and a typed character that code page 437
// shows above 127 as its code there: high_glyphs holds those 128 glyphs.
EM_JS(void, page_open, (int columns, int rows, const char* key_table, const char16_t* high_glyphs), {
  Module['page']['open'](columns, rows, JSON.parse(UTF8ToString(key_table)),
                         String.fromCharCode.apply(null, HEAPU16.subarray(high_glyphs >> 1, (high_glyphs >> 1) + 128)));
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

// The program pauses only to let the user read a message.
EM_JS(void, page_pausing, (), {
  Module['page']['pausing']();
});

// The browser's local date as yyyymmdd.
EM_JS(int, page_today, (), {
  const now = new Date();
  return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
});

// The row just computed and its curves: count samples at each pointer, no
// samples for a row without a result; the numbers it writes out come as
// texts, in the program's own format (a JSON object of strings).
EM_JS(void, page_row_plot, (int finds_effective_field, const char* unit, double distance, double field,
                            double flat_earth_distance, int count, const double* distances, const double* flat,
                            const double* smooth, int row_sample, const char* texts), {
  const samples = (at) => Array.from(HEAPF64.subarray(at >> 3, (at >> 3) + count));
  Module['page']['rowPlot']({
    'mode': finds_effective_field ? 'E' : 'G', 'unit': UTF8ToString(unit), 'distance': distance, 'field': field,
    'flatEarthDistance': flat_earth_distance, 'distances': samples(distances), 'flat': samples(flat),
    'smooth': samples(smooth), 'rowSample': row_sample, 'texts': JSON.parse(UTF8ToString(texts))
  });
});

// The record of a row shown, for the page's "Save table": the header of such
// records and the row's line, both ASCII (a label takes codes 32 to 127 only).
EM_JS(void, page_table_row, (const char* header, const char* line), {
  Module['page']['tableRow'](UTF8ToString(header), UTF8ToString(line));
});

EM_JS(void, page_release, (), {
  Module['page']['release']();
});
// clang-format on

namespace dunax {
namespace {

// The codes the page hands over, by the page's names for the keys: one
// table, so that the program and the page cannot disagree on a key's code.
struct PageKey {
  const char* name;
  int code;
};
constexpr PageKey page_keys[] = {
    {"extended", keys::extended_key},
    {"enter", keys::enter},
    {"backspace", keys::backspace},
    {"esc", keys::esc},
    {"f1", keys::f1},  // F2 to F10 follow it
    {"home", keys::home},
    {"up", keys::up},
    {"pgup", keys::pgup},
    {"left", keys::left},
    {"right", keys::right},
    {"end", keys::end},
    {"down", keys::down},
    {"pgdn", keys::pgdn},
    {"ins", keys::ins},
    {"del", keys::del},
    {"f11", keys::f11},
    {"f12", keys::f12},
    // A character that code page 437 lacks (an emoji, the euro sign).
    {"other_character", cp437_stand_in},
};

// The plot's texts by the page's names for them.
struct PlotText {
  const char* name;
  std::string RowPlot::Texts::*text;
};
constexpr PlotText plot_texts[] = {
    {"freq", &RowPlot::Texts::freq},
    {"effectiveField", &RowPlot::Texts::effective_field},
    {"sigma", &RowPlot::Texts::sigma},
    {"epsilon", &RowPlot::Texts::epsilon},
    {"distance", &RowPlot::Texts::distance},
    {"field", &RowPlot::Texts::field},
    {"flatEarthDistance", &RowPlot::Texts::flat_earth_distance},
    {"smoothField", &RowPlot::Texts::smooth_earth_field},
    {"smoothEffectiveField", &RowPlot::Texts::smooth_effective_field},
    {"excess", &RowPlot::Texts::excess},
};

// A JSON object with a member for each entry, its value as written by `value`.
template <typename Entries, typename Value>
std::string json_object(const Entries& entries, Value value) {
  std::string json = "{";
  for (const auto& entry : entries)
    json += (json.size() > 1 ? ",\"" : "\"") + std::string(entry.name) + "\":" + value(entry);
  return json + "}";
}

std::string key_table_json() {
  return json_object(page_keys, [](const PageKey& key) { return std::to_string(key.code); });
}

// The texts are numbers and signs: nothing in them needs escaping.
std::string plot_texts_json(const RowPlot::Texts& texts) {
  return json_object(plot_texts, [&](const PlotText& text) { return "\"" + texts.*text.text + "\""; });
}

class WebPage : public Device {
 public:
  WebPage() {
    std::array<char16_t, 128> high_glyphs{};
    for (int code = 128; code < 256; ++code)
      high_glyphs[code - 128] = static_cast<char16_t>(cp437_to_unicode(static_cast<unsigned char>(code)));
    page_open(screen_cols, screen_rows, key_table_json().c_str(), high_glyphs.data());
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
  void pause(std::chrono::milliseconds length) override {
    page_pausing();
    emscripten_sleep(static_cast<unsigned int>(length.count()));
  }

  // The page draws the row's curves beside the screen.
  bool wants_row_plot() const override { return true; }
  void show_row_plot(const RowPlot& plot) override {
    page_row_plot(plot.finds_effective_field ? 1 : 0, plot.unit, plot.distance, plot.field, plot.flat_earth_distance,
                  static_cast<int>(plot.distances.size()), plot.distances.data(), plot.flat_earth_field.data(),
                  plot.smooth_earth_field.data(), static_cast<int>(plot.row_sample),
                  plot_texts_json(plot.texts).c_str());
  }

  // The page keeps every row's record for its "Save table".
  bool wants_table_rows() const override { return true; }
  void keep_table_row(const std::string& header, const std::string& line) override {
    page_table_row(header.c_str(), line.c_str());
  }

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
