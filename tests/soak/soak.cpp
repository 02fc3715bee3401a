// The soak: a long seeded stream of random keys through the whole program on
// the scripted device, with the program's screen checked at every key read.
// A run that ends (Q at the mode prompt, the keyboard break, or its key budget
// spent) is followed by a new run on the rest of the stream, until every key
// has been read. At the end the counts of what the stream reached must show
// that it reached the whole program.
//
//   dunax_soak [--seed S] [--keys N] [--budget B] [--quiet]
//   dunax_soak --replay FILE      one run on the keys in FILE (one byte a key)
//   dunax_soak --minimize FILE    the shortest part of FILE that still fails
//
// A failure writes the keys of its run to soak-failure-SEED.keys (or
// --failure-file PATH), ready for --replay and --minimize.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <condition_variable>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/devices/scripted/scripted-device.h"
#include "console/devices/terminal/key-decoder.h"
#include "console/help-text.h"
#include "propagation/attenuation.h"
#include "support/screens.h"
#include "table/main-loop.h"

namespace dunax::soak {
namespace {

using Keys = std::vector<int>;

// ---------------------------------------------------------------------------
// The key stream.

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  // The state steps by an odd constant, so it passes through all 2^64 values before it repeats.
  // The seed is the only input, which is why the same --seed gives the same draws again.
  std::uint64_t next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Both ends count: in(0, 9) is next() % 10. lo must not be above hi, since hi - lo + 1 is the
  // divisor. The remainder favours low values a little, by an amount too small to matter for
  // ranges this short beside 64 bits.
  int in(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  // The top 53 bits times 2^-53 give a double from 0 up to but not including 1. Each such value is
  // exact, so no rounding can bring the result up to 1.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // `from` must not be empty, or the remainder divides by zero. A character listed twice is drawn
  // twice as often.
  char pick(std::string_view from) { return from[next() % from.size()]; }

 private:
  std::uint64_t state_;
};

// The cast through unsigned char keeps bytes above 127 as codes 128 to 255; a plain char could
// turn them into negative keys.
void type_text(Keys& k, std::string_view text) {
  for (char c : text) k.push_back(static_cast<unsigned char>(c));
}

// A value between lo and hi as the user would type it, in at most 7
// characters: plain decimals, now and then with an exponent.
void type_value(Rng& r, Keys& k, double lo, double hi) {
  const double v = lo + r.unit() * (hi - lo);
  char text[32] = "";
  // Judges the text by reading it back, because rounding can carry it over a bound. The empty text
  // reads as 0, which is below every lo passed in here, so the loop below runs at least once when
  // no exponent form was made.
  const auto fits = [&] {
    const double typed = std::strtod(text, nullptr);
    return std::strlen(text) <= 7 && typed >= lo && typed <= hi;
  };
  // One value in ten gets an exponent: 1234 becomes "123.4e1", just seven characters. 12345 would
  // become "1234.5e1", one too long, and the loop below then overwrites it with plain decimals.
  if (r.in(0, 9) == 0 && v >= 1.0) std::snprintf(text, sizeof text, "%.1fe1", v / 10);
  for (int decimals = r.in(0, 3); !fits() && decimals <= 6; ++decimals)
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
  // More decimals only lengthen the text, so a v such as 1234.567 that starts at three decimals
  // never fits. The lower bound is typed instead; "%g" keeps it short, as in "2e-05" for 0.00002.
  if (!fits()) std::snprintf(text, sizeof text, "%g", lo);
  type_text(k, text);
}

// The ranges of the table's cells: frequency, effective field, conductivity,
// dielectric constant, distance (either unit) and field strength.
struct Range {
  double lo, hi;
};
constexpr Range cell_ranges[] = {{0.5, 2.0}, {0.1, 5000}, {0.1, 5000}, {1, 100}, {0.17, 1000}, {0.00002, 50000}};
// Values that every cell after the frequency takes, in both modes and units.
constexpr Range any_later_cell{1, 100};

// Five values, each ended by Enter, because a row has five cells in mode G as well as in mode E.
// The row completes only if the program stands in the first cell when these keys arrive; otherwise
// they are more noise.
void type_row(Rng& r, Keys& k) {
  type_value(r, k, cell_ranges[0].lo, cell_ranges[0].hi);
  k.push_back('\r');
  for (int i = 0; i < 4; ++i) {
    type_value(r, k, any_later_cell.lo, any_later_cell.hi);
    k.push_back('\r');
  }
}

// Bytes as a terminal sends them, decoded as the terminal device decodes
// them; a repaint (Ctrl-L) is the terminal's own and gives the program no key.
void terminal_bytes(Keys& k, std::string_view bytes) {
  KeyDecoder decoder;
  for (char c : bytes) decoder.byte(static_cast<unsigned char>(c));
  decoder.idle();
  while (const auto key = decoder.take())
    if (key->kind == DecodedKey::Kind::code) k.push_back(key->code);
}

// A value typed on the numeric keypad in application mode, ended by its Enter.
void type_value_on_keypad(Rng& r, Keys& k, double lo, double hi) {
  Keys typed;
  type_value(r, typed, lo, hi);
  std::string bytes;
  for (int c : typed) {
    // The position found in the first string picks the letter in the second, so the two must stay
    // the same length and in the same order: '0' gives 'p' and '+' gives 'k'. strchr also finds
    // the terminating zero, hence the test of c.
    const char* keypad = std::strchr("0123456789.-+", c);
    if (keypad != nullptr && c != 0) {
      bytes += "\033O";
      bytes += "pqrstuvwxynmk"[keypad - "0123456789.-+"];
    } else {
      bytes += static_cast<char>(c);
    }
  }
  bytes += "\033OM";
  terminal_bytes(k, bytes);
}

std::string mouse_report(Rng& r) {
  char text[48];
  switch (r.in(0, 2)) {
    case 0:  // SGR: button;column;row, then M (press) or m (release)
      std::snprintf(text, sizeof text, "\033[<%d;%d;%d%c", r.in(0, 95), r.in(1, 300), r.in(1, 100),
                    r.in(0, 1) ? 'M' : 'm');
      return text;
    case 1:  // X10: three bytes of any value
      // The three bytes may be control codes, zero or Esc. They are appended as single chars, not
      // as C strings, so a zero does not end the report early.
      return std::string("\033[M") + static_cast<char>(r.in(0, 255)) + static_cast<char>(r.in(0, 255)) +
             static_cast<char>(r.in(0, 255));
    default:  // urxvt
      std::snprintf(text, sizeof text, "\033[%d;%d;%dM", r.in(32, 95), r.in(1, 300), r.in(1, 100));
      return text;
  }
}

// What a terminal sends with Alt: Esc, then a letter, a control key, a
// character beyond ASCII or a whole key sequence.
std::string alt_key(Rng& r) {
  // The last entry is a bare Esc, which makes the whole key Esc Esc.
  static const char* const sequences[] = {"\033[6~", "\033[3~", "\033OA", "\033[1;5A", "\033Oq", "\033[15~", "\033"};
  static const char* const characters[] = {"\xc3\xbc", "\xe2\x82\xac", "\xe2\x94\x80"};
  std::string bytes = "\033";
  switch (r.in(0, 3)) {
    case 0: return bytes + static_cast<char>(r.in(32, 126));
    case 1: return bytes + r.pick("\r\n\x7f\b\x03\x0c\t");
    case 2: return bytes + sequences[r.in(0, std::size(sequences) - 1)];
    default: return bytes + characters[r.in(0, std::size(characters) - 1)];
  }
}

// A terminal's reply to a query: an OSC, DCS, SOS, PM or APC string in 7 or
// 8 bits, ended by BEL or ST.
std::string terminal_reply(Rng& r) {
  // Introducer, text and terminator are drawn apart, so a string opened in 7 bits may be closed in
  // 8 and the other way round. The texts hold digits and letters that would land in a cell as
  // typed characters if a reply were taken for keys.
  static const char* const introducers[] = {"\033]", "\033P", "\033X", "\033^", "\033_",
                                            "\x9d",  "\x90",  "\x98",  "\x9e",  "\x9f"};
  static const char* const texts[] = {"11;rgb:0000/0000/0000", "10;rgb:ffff/ffff/ffff", "1$r0m", "0$r",
                                      "1+r544e=787465726d",    "2;Z\xc3\xbcrich"};
  static const char* const terminators[] = {"\a", "\033\\", "\x9c"};
  std::string bytes = introducers[r.in(0, std::size(introducers) - 1)];
  bytes += texts[r.in(0, std::size(texts) - 1)];
  return bytes + terminators[r.in(0, std::size(terminators) - 1)];
}

// An 8-bit control: alone, or a CSI or SS3 sequence in 8 bits.
std::string eight_bit_control(Rng& r) {
  switch (r.in(0, 2)) {
    case 0: return std::string("\x9b") + r.pick("ABCD");
    case 1: return std::string("\x8f") + r.pick("PQRSpqM");
    default: return std::string(1, static_cast<char>(r.in(0x80, 0x9f)));
  }
}

// Noise between two digits, in one burst, as a terminal sends it.
void between_digits(Rng& r, Keys& k, const std::string& noise) {
  std::string bytes(1, r.pick("0123456789"));
  bytes += noise;
  bytes += r.pick("0123456789");
  terminal_bytes(k, bytes);
}

// Second codes of extended keys; the mix sends a 0 before each. They are drawn evenly, so a code
// listed twice would come up twice as often.
constexpr int named_extended[] = {72, 75, 77, 80, 73, 81, 71, 79, 82, 83, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68};

// The mix: one row a kind of key (or of a few keys typed together), with its
// weight. Rows, table starts and whole tables let rows complete in spite of
// the noise around them.
struct KeyKind {
  const char* name;
  double weight;
  void (*type)(Rng&, Keys&);
};

// The weights add up to 128.7, so a command letter comes in about one draw of eight and a whole
// table in about one of 429. The order of the rows counts too: draw() walks them from the top, so
// moving, adding or reweighting a row changes the keys that a given seed yields.
const KeyKind key_mix[] = {
    {"printable", 8, [](Rng& r, Keys& k) { k.push_back(r.in(32, 127)); }},
    {"digits", 10,
     [](Rng& r, Keys& k) {
       for (int n = r.in(1, 4); n > 0; --n) k.push_back(r.pick("0123456789"));
     }},
    {"number punctuation", 4, [](Rng& r, Keys& k) { k.push_back(r.pick(".e-E+")); }},
    {"control code", 3, [](Rng& r, Keys& k) { k.push_back(r.in(1, 31)); }},
    {"code 128 to 255", 3, [](Rng& r, Keys& k) { k.push_back(r.in(128, 255)); }},
    {"extended key", 6,
     [](Rng& r, Keys& k) {
       k.push_back(0);
       k.push_back(named_extended[r.in(0, std::size(named_extended) - 1)]);
     }},
    {"extended, any second code", 2,
     [](Rng& r, Keys& k) {
       k.push_back(0);
       k.push_back(r.in(0, 255));
     }},
    {"Esc", 6, [](Rng&, Keys& k) { k.push_back(27); }},
    {"keypad key", 4, [](Rng& r, Keys& k) { terminal_bytes(k, std::string("\033O") + r.pick("pqrstuvwxynmkjolXM")); }},
    {"value on the keypad", 4,
     [](Rng& r, Keys& k) {
       // The range is drawn without regard to the cell in hand, so a value that is good for one
       // cell is often out of range for the cell that gets it.
       const Range& c = cell_ranges[r.in(0, std::size(cell_ranges) - 1)];
       type_value_on_keypad(r, k, c.lo, c.hi);
     }},
    {"value ended by CR LF", 4,
     [](Rng& r, Keys& k) {
       const Range& c = cell_ranges[r.in(0, std::size(cell_ranges) - 1)];
       type_value(r, k, c.lo, c.hi);
       // CR LF goes through the decoder and not straight into the list, so the program gets
       // whatever keys the terminal device would make of the pair.
       terminal_bytes(k, "\r\n");
     }},
    {"CR LF", 3, [](Rng&, Keys& k) { terminal_bytes(k, "\r\n"); }},
    {"mouse report", 3, [](Rng& r, Keys& k) { terminal_bytes(k, mouse_report(r)); }},
    {"Ctrl-L amid digits", 2,
     [](Rng& r, Keys& k) {
       std::string bytes(1, r.pick("0123456789"));
       bytes += '\x0c';
       bytes += r.pick("0123456789");
       terminal_bytes(k, bytes);
     }},
    {"terminal noise", 2,
     [](Rng& r, Keys& k) {
       std::string bytes;
       // About a quarter of the bytes may have any value. The rest come from characters that build
       // sequences, with Esc and "[" listed twice, so that many bursts begin a sequence and break
       // it off or run it into another.
       for (int n = r.in(1, 12); n > 0; --n)
         bytes += r.in(0, 3) == 0 ? static_cast<char>(r.in(0, 255)) : r.pick("\033\033[[O<;0159M~\r\n\x0c");
       terminal_bytes(k, bytes);
     }},
    {"Alt and a key", 3, [](Rng& r, Keys& k) { between_digits(r, k, alt_key(r)); }},
    {"terminal reply", 2, [](Rng& r, Keys& k) { between_digits(r, k, terminal_reply(r)); }},
    {"8-bit control", 1, [](Rng& r, Keys& k) { between_digits(r, k, eight_bit_control(r)); }},
    {"Enter", 12, [](Rng&, Keys& k) { k.push_back(13); }},
    {"Backspace", 4, [](Rng&, Keys& k) { k.push_back(8); }},
    {"Ctrl-C", 0.4, [](Rng&, Keys& k) { k.push_back(3); }},
    {"command letter", 16, [](Rng& r, Keys& k) { k.push_back(r.pick("GEKMRSHQgekmrshq")); }},
    {"value of a cell", 12,
     [](Rng& r, Keys& k) {
       const Range& c = cell_ranges[r.in(0, std::size(cell_ranges) - 1)];
       type_value(r, k, c.lo, c.hi);
       k.push_back('\r');
     }},
    {"value out of range", 2,
     [](Rng& r, Keys& k) {
       // The lower bounds lie just above two upper limits in cell_ranges, 2.0 and 5000. A draw
       // from 2.01 up can still suit another cell: 50 is too high for a frequency but good as a
       // distance.
       type_value(r, k, r.in(0, 1) ? 2.01 : 5001, r.in(0, 1) ? 100000 : 9999999);
       k.push_back('\r');
     }},
    {"row", 6, type_row},
    {"start of a table", 6,
     [](Rng& r, Keys& k) {
       // A mode letter, a unit letter, a label of 0 to 20 characters and Enter: the keys that lead
       // from the mode prompt to the first cell.
       k.push_back(r.pick("gGeE"));
       k.push_back(r.pick("kKmM"));
       for (int n = r.in(0, 20); n > 0; --n) k.push_back(r.in(32, 126));
       k.push_back('\r');
     }},
    {"whole table", 0.3,
     [](Rng& r, Keys& k) {
       for (int row = 0; row < 15; ++row) {
         type_row(r, k);
         k.push_back('\r');
       }
     }},
};

// Turns the seed into keys, a few at a time. The total of the weights is summed once here, so
// draw() follows the mix when its rows change.
class KeyStream {
 public:
  explicit KeyStream(std::uint64_t seed) : rng_(seed) {
    for (const KeyKind& kind : key_mix) total_weight_ += kind.weight;
  }
  // At least one key: some kinds give the program none (a mouse report,
  // Ctrl-L), and a read with no key waiting is the end of the run.
  void next(Keys& out) {
    const std::size_t before = out.size();
    while (out.size() == before) draw(out);
  }

 private:
  void draw(Keys& out) {
    // x falls in [0, total) and loses one weight after another; the row that takes it below zero
    // is drawn. With x = 20, the first two rows leave 12 and 2, and the third, of weight 4, leaves
    // -2, so number punctuation is typed.
    double x = rng_.unit() * total_weight_;
    for (const KeyKind& kind : key_mix) {
      if ((x -= kind.weight) < 0) return kind.type(rng_, out);
    }
    // Reached only if the rounding of the subtractions leaves x at zero or above after the last
    // row.
    key_mix[0].type(rng_, out);
  }

  Rng rng_;
  double total_weight_ = 0;
};

// ---------------------------------------------------------------------------
// What the screen may show while the program waits for a key.

using testing::after_row_box;
using testing::border;
using testing::box_column;
using testing::data_entry_box;
using testing::header_english;
using testing::header_metric;
using testing::header_titles;
using testing::help_footer;
using testing::label_prompt;
using testing::mode_prompt;
using testing::print_screen_note;
using testing::same_screen;
using testing::subtitle;
using testing::title;
using testing::unit_prompt;

// Thrown from inside the device's read callback, it unwinds through the program under test to
// replay() or soak(). It does not derive from std::exception, so a handler for that type on the
// way does not catch it.
struct Violation {
  std::string what;
};

// The format attribute has the compiler check the arguments against the format. The message is cut
// at 511 characters.
[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
void fail(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  throw Violation{text};
}

// Whether the cells of row `row` from column `col` on hold `text`.
bool has(const Screen& s, int col, int row, std::string_view text) {
  // A text may end in the last column but not beyond it: the ten characters of a date from column
  // 70 end in column 79. The test also keeps the loop from asking for cells off the screen.
  if (col + static_cast<int>(text.size()) - 1 > screen_cols) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (s.cell(col + static_cast<int>(i), row).ch != static_cast<unsigned char>(text[i])) return false;
  return true;
}

// A span with `from` beyond `to` counts as blank. row_is() needs that when its text fills the
// whole row.
bool blank(const Screen& s, int row, int from = 1, int to = screen_cols) {
  for (int col = from; col <= to; ++col)
    if (s.cell(col, row).ch != ' ') return false;
  return true;
}

// The row holds `text` from column 1 and blanks after it.
bool row_is(const Screen& s, int row, std::string_view text) {
  return has(s, 1, row, text) && blank(s, row, static_cast<int>(text.size()) + 1);
}

void expect(bool ok, const char* what) {
  if (!ok) fail("%s", what);
}

// Glyphs the program can leave on screen while it waits for a key: the text
// it prints, the typed codes 32 to 127, and the footer's two arrows.
bool can_show(unsigned char c) { return (c >= 32 && c <= 127) || c == 24 || c == 25; }

// The values index Coverage::help_from, which has one place for each; a new kind needs a larger
// array there as well.
enum class Kind { none, mode, unit, label, cell, after_row, help };
const char* kind_name(Kind k) {
  switch (k) {
    case Kind::none: return "none";
    case Kind::mode: return "mode prompt";
    case Kind::unit: return "unit prompt";
    case Kind::label: return "label";
    case Kind::cell: return "cell entry";
    case Kind::after_row: return "after-row wait";
    case Kind::help: return "help page";
  }
  return "?";
}

// What one screen tells about where the program stands. Fields that do not apply to the kind keep
// their defaults, so the comparison of all fields is sound when the checker asks whether the help
// pager came back to the same place.
struct State {
  Kind kind = Kind::none;
  int line = 0;  // cell, after_row: the table row (the last completed one after a row)
  int cell = 0;  // cell: the column of its left bar
  int page = 0;  // help
  bool metric = false;
  bool operator==(const State&) const = default;
};

constexpr int first_line = 10;
constexpr int last_line = 24;
// Columns of the left bars in the two modes. Both have five cells and start at column 2, but only
// mode G has one at 12 and only mode E one at 53.
constexpr int g_cells[] = {2, 12, 22, 32, 42};
constexpr int e_cells[] = {2, 22, 32, 42, 53};

// Counts of what the stream reached.
struct Coverage {
  std::uint64_t keys = 0, reads = 0, runs = 0, quits = 0, breaks = 0, input_ends = 0;
  std::uint64_t passes = 0, labels = 0, rows = 0, rows_g = 0, rows_e = 0, rows_km = 0, rows_mi = 0;
  // Indexed by the screen row itself, so places 0 to 9 stay zero.
  std::uint64_t rows_on_line[last_line + 1] = {};
  std::uint64_t redos = 0, restarts_in_row = 0, restarts_at_units = 0, restarts_after_row = 0, new_tables = 0;
  std::uint64_t help_from[7] = {}, help_reads = 0, error_lines = 0, bells = 0;
  bool pages_seen[help_pages] = {};
};

// Holds each screen against the one before. At every key read at_read() has classify() work out
// the state from the screen alone, then checks that one key could have led there from the previous
// state. The first breach throws a Violation. The counts gathered on the way go to the caller's
// Coverage, which outlasts the single runs.
class Checker {
 public:
  Checker(Coverage& c, Date today) : cov_(c) {
    std::snprintf(date_, sizeof date_, "%02d/%02d/%04d", today.month, today.day, today.year);
  }

  // The state `none` lets transition() accept only the mode prompt as a run's first screen. The
  // saved screens need no reset: the help branch refuses to open from `none`, so no screen of an
  // earlier run is ever compared.
  void start_run() {
    prev_ = State{};
    before_help_ = State{};
    mode_letter_ = 0;
  }

  void at_read(const Screen& s) {
    ++cov_.reads;
    const State now = classify(s);
    // Help pages stay out of transition(). Opening the pager stores the state and screen it
    // covers, and leaving it must bring back both, typed text included. The return is therefore
    // not counted as a move of its own.
    if (now.kind == Kind::help) {
      cov_.help_reads++;
      cov_.pages_seen[now.page] = true;
      if (prev_.kind != Kind::help) {
        if (now.page != 0) fail("the help pager opened on page %d", now.page + 1);
        if (prev_.kind == Kind::label || prev_.kind == Kind::none)
          fail("the help pager opened from the %s", kind_name(prev_.kind));
        cov_.help_from[static_cast<int>(prev_.kind)]++;
        before_help_ = prev_;
        // last_screen_ still holds the screen of the read before this one, which is what the pager
        // covered.
        help_screen_ = last_screen_;
      } else if (std::abs(now.page - prev_.page) > 1) {
        fail("the help pager went from page %d to page %d on one key", prev_.page + 1, now.page + 1);
      }
    } else {
      if (prev_.kind == Kind::help) {
        if (!(now == before_help_))
          fail("the help pager came back to the %s, not the %s", kind_name(now.kind), kind_name(before_help_.kind));
        if (!same_screen(s, help_screen_)) fail("the help pager did not give back the screen as it was");
      } else {
        transition(prev_, now);
      }
    }
    // Updated last, because the checks above need the previous values.
    prev_ = now;
    last_screen_ = s;
  }

 private:
  // Checks first what holds for all states, then lets the help footer and after it the cursor's
  // row decide the state, and last demands that the rest of the screen suits that state. Row 5 is
  // the mode prompt, row 6 the unit prompt and row 4 the label; anything else must be the table.
  State classify(const Screen& s) {
    const Rect w = s.window_rect();
    if (w.left != 1 || w.top != 1 || w.right != screen_cols || w.bottom != screen_rows)
      fail("the window is %d,%d-%d,%d, not the whole screen", w.left, w.top, w.right, w.bottom);
    const int cx = s.cursor_col(), cy = s.cursor_row();
    if (cx < 1 || cx > screen_cols || cy < 1 || cy > screen_rows) fail("the cursor is off the screen at %d,%d", cx, cy);
    for (int row = 1; row <= screen_rows; ++row)
      for (int col = 1; col <= screen_cols; ++col) {
        const Cell& c = s.cell(col, row);
        if (c.attr != normal_attribute) fail("attribute %d at %d,%d", c.attr, col, row);
        if (!can_show(c.ch)) fail("code %d on screen at %d,%d", c.ch, col, row);
      }

    if (has(s, 1, 25, help_footer)) return help_page(s);
    expect(s.cursor_visible(), "the cursor is hidden outside the help pager");
    expect(row_is(s, 1, title), "row 1 is neither the title nor a help page");
    expect(row_is(s, 2, subtitle), "row 2 is neither the subtitle nor a help page");
    expect(blank(s, 3), "row 3 is not empty");
    expect(blank(s, 25) || (has(s, 1, 25, border) && has(s, 67, 25, print_screen_note) && blank(s, 25, 76)),
           "row 25 holds neither a blank, nor the bottom border with <Prt sc>, nor the help footer");

    State st;
    if (cy == 5) {
      st.kind = Kind::mode;
      expect(cx == 66 && row_is(s, 5, mode_prompt), "the mode prompt is not as drawn");
      expect_blank_rows(s, 4, 4);
      expect_blank_rows(s, 6, 25);
      return st;
    }
    if (cy == 6) {
      st.kind = Kind::unit;
      expect(cx == 49 && row_is(s, 6, unit_prompt), "the unit prompt is not as drawn");
      // The letter stands in column 66, where the cursor waited at the mode prompt. It cannot be
      // 0, which strchr would find as the end of the string, because can_show() has already
      // refused that code.
      const unsigned char m = s.cell(66, 5).ch;
      expect(has(s, 1, 5, mode_prompt) && std::strchr("gGeE", m) != nullptr && blank(s, 5, 67),
             "the unit prompt stands below no chosen mode");
      // Kept for the table checks that follow in later reads: once the table is drawn, row 5 must
      // be empty up to the key box, so the letter can no longer be read there.
      mode_letter_ = static_cast<char>(m);
      expect_blank_rows(s, 4, 4);
      expect_blank_rows(s, 7, 25);
      return st;
    }
    if (cy == 4) {
      st.kind = Kind::label;
      // The cursor stays between columns 10 and 65, which leaves room for at most 55 characters of
      // label.
      expect(has(s, 1, 4, label_prompt) && cx >= 10 && cx <= 65, "the label is typed off its place");
      expect(blank(s, 4, cx), "text after the label's cursor");
      expect_blank_rows(s, 5, 25);
      return st;
    }

    // The table: label, date, header and key box.
    expect(has(s, 1, 4, label_prompt) && blank(s, 4, 65, 69) && has(s, 70, 4, date_) && blank(s, 4, 80),
           "row 4 is not the label and the date");
    // The key box takes columns 71 to 79 beside the header, so the rows are checked in parts, to
    // the left and right of it.
    expect(blank(s, 5, 1, 70) && blank(s, 5, 80), "row 5 holds more than the key box");
    expect(row_is_until(s, 6, border) && row_is_until(s, 7, header_titles) && row_is_until(s, 9, border),
           "the table header is not on rows 6 to 9");
    st.metric = row_is_until(s, 8, header_metric);
    expect(st.metric || row_is_until(s, 8, header_english), "the header's unit line is wrong");
    for (int row = 6; row <= 9; ++row)
      expect(blank(s, row, 67, 70) && blank(s, row, 80), "the header rows hold stray text");

    // The cursor is inside the key box here, far from the cells, whose last cursor column is 62.
    // Its row says nothing about the table, so the completed row is found by its bars.
    if (cx == 75 && cy == 10 && has(s, box_column, 5, after_row_box[0])) {
      st.kind = Kind::after_row;
      for (int i = 0; i < 6; ++i)
        expect(has(s, box_column, 5 + i, after_row_box[i]), "the after-row key box is broken");
      st.line = last_table_row(s);
      if (st.line < first_line) fail("the after-row wait with no table row on screen");
      expect_table_rows(s, st.line);
      expect(st.line < last_line ? row_is(s, st.line + 1, border) : has(s, 1, 25, border),
             "no bottom border under the completed row");
      expect_below(s, st.line);
      return st;
    }
    if (cy < first_line || cy > last_line) fail("no state of the program has the cursor at %d,%d", cx, cy);

    st.kind = Kind::cell;
    st.line = cy;
    for (int i = 0; i < 5; ++i)
      expect(has(s, box_column, 5 + i, data_entry_box[i]), "the data-entry key box is broken");
    // The cursor stands behind the bar, a space and 0 to 7 typed characters, so a cell at 12
    // covers cursor columns 14 to 21. The spans do not overlap, and a cursor between them leaves
    // st.cell at 0, which is refused next.
    for (int pos : {2, 12, 22, 32, 42, 53})
      if (cx >= pos + 2 && cx <= pos + 9) st.cell = pos;
    if (st.cell == 0) fail("the cursor at %d,%d is in no cell", cx, cy);
    expect(has(s, st.cell, cy, "| "), "the cell in hand has no left bar");
    expect(blank(s, cy, cx), "text after the cursor of the cell in hand");
    if (st.cell > 2) expect(has(s, 1, cy, " |"), "the row in hand lost its first cell");
    const bool mode_e = mode_letter_ == 'e' || mode_letter_ == 'E';
    if ((st.cell == 12 && mode_e) || (st.cell == 53 && !mode_e))
      fail("cell %d is asked for in mode %c", st.cell, mode_letter_);
    expect_table_rows(s, cy - 1);
    const bool border_below = cy < last_line ? row_is(s, cy + 1, border) : has(s, 1, 25, border);
    expect(border_below || blank(s, cy + 1), "the row below the row in hand is neither empty nor its border");
    expect_below(s, cy);
    return st;
  }

  State help_page(const Screen& s) {
    State st;
    st.kind = Kind::help;
    st.page = testing::help_page_on(s);
    if (st.page < 0) fail("the help footer under no help page");
    expect(blank(s, 25, 46), "text after the help footer");
    expect(s.cursor_col() == 46 && s.cursor_row() == 25, "the cursor is not after the help footer");
    expect(!s.cursor_visible(), "the cursor shows on a help page");
    return st;
  }

  // Compares only the text itself. Unlike row_is(), it accepts anything after it, since the key
  // box stands to the right of the header.
  static bool row_is_until(const Screen& s, int row, std::string_view text) { return has(s, 1, row, text); }

  void expect_blank_rows(const Screen& s, int from, int to) {
    for (int row = from; row <= to; ++row)
      if (!blank(s, row)) fail("row %d should be empty", row);
  }

  // The lowest table row with a first cell.
  static int last_table_row(const Screen& s) {
    for (int row = last_line; row >= first_line; --row)
      if (has(s, 1, row, " |")) return row;
    return 0;
  }

  // Completed rows 10 to `last`: their bars stand and nothing is right of them.
  void expect_table_rows(const Screen& s, int last) {
    for (int row = first_line; row <= last; ++row) {
      if (!has(s, 1, row, " |") || s.cell(53, row).ch != '|' || s.cell(66, row).ch != '|')
        fail("table row %d is not a completed row", row);
      // The after-row box has six lines from row 5 on, so its last one lies beside table row 10.
      // It must stand there whenever row 10 is complete, even while a later row is being typed and
      // the data-entry box fills rows 5 to 9. The other rows must be blank from column 69 to the
      // edge.
      const bool box_bottom = row == first_line;
      if (!blank(s, row, 69, box_bottom ? 70 : 80) ||
          (box_bottom && !(has(s, box_column, row, after_row_box[5]) && blank(s, row, 80))))
        fail("stray text right of table row %d", row);
    }
  }

  // Below the row `line` and its bottom border, the table is empty.
  void expect_below(const Screen& s, int line) {
    for (int row = line + 2; row <= last_line; ++row)
      if (!blank(s, row)) fail("row %d below the table holds text", row);
  }

  // Lists, for each state, the states that may be on screen at the next read. Staying put is
  // allowed from each prompt, cell and wait, as a key may be refused or only add a character. A
  // move not listed here fails, so a new path in the program needs a new entry.
  void transition(const State& p, const State& n) {
    const bool mode_e = mode_letter_ == 'e' || mode_letter_ == 'E';
    const int* cells = mode_e ? e_cells : g_cells;
    // Gives the bar column of the cell to the right, so from 2 only 12 may follow in mode G and
    // only 22 in mode E. The last cell gives 0, which matches no cell: from there the row can only
    // be completed, stay or be left.
    const auto next_cell = [&](int c) {
      for (int i = 0; i < 4; ++i)
        if (cells[i] == c) return cells[i + 1];
      return 0;
    };
    bool ok = false;
    switch (p.kind) {
      case Kind::none: ok = n.kind == Kind::mode; break;
      case Kind::mode: ok = n.kind == Kind::mode || n.kind == Kind::unit; break;
      case Kind::unit: ok = n.kind == Kind::unit || n.kind == Kind::label || n.kind == Kind::mode; break;
      case Kind::label:
        ok = n.kind == Kind::label || (n.kind == Kind::cell && n.line == first_line && n.cell == 2);
        break;
      case Kind::cell:
        ok = n.kind == Kind::mode ||
             (n.kind == Kind::cell && n.line == p.line && (n.cell == p.cell || n.cell == next_cell(p.cell))) ||
             (n.kind == Kind::after_row && n.line == p.line && p.cell == cells[4]);
        break;
      case Kind::after_row:
        ok =
            n.kind == Kind::mode || (n.kind == Kind::after_row && n.line == p.line) ||
            (n.kind == Kind::cell && n.cell == 2 && (n.line == p.line || (n.line == p.line + 1 && p.line < last_line)));
        break;
      case Kind::help: break;
    }
    const auto in_table = [](const State& st) { return st.kind == Kind::cell || st.kind == Kind::after_row; };
    // The units are chosen before the table is drawn, so its header may not change them between
    // two reads in the table.
    if (in_table(p) && in_table(n) && p.metric != n.metric) ok = false;
    if (!ok)
      fail("the %s (row %d, cell %d) went on to the %s (row %d, cell %d)", kind_name(p.kind), p.line, p.cell,
           kind_name(n.kind), n.line, n.cell);
    // Counted only once the move has passed, so a refused move leaves no trace in the coverage.
    count(p, n, mode_e);
  }

  void count(const State& p, const State& n, bool mode_e) {
    // Coming to the mode prompt from anywhere else starts a pass, and the first screen of a run
    // counts too. Passes therefore exceed runs only if some run started over.
    if (n.kind == Kind::mode && p.kind != Kind::mode) {
      ++cov_.passes;
      if (p.kind == Kind::cell) ++cov_.restarts_in_row;
      if (p.kind == Kind::unit) ++cov_.restarts_at_units;
      if (p.kind == Kind::after_row) (p.line == last_line ? cov_.new_tables : cov_.restarts_after_row)++;
    }
    if (n.kind == Kind::label && p.kind != Kind::label) ++cov_.labels;
    if (n.kind == Kind::after_row && p.kind == Kind::cell) {
      ++cov_.rows;
      ++cov_.rows_on_line[n.line];
      ++(mode_e ? cov_.rows_e : cov_.rows_g);
      ++(n.metric ? cov_.rows_km : cov_.rows_mi);
    }
    if (p.kind == Kind::after_row && n.kind == Kind::cell && n.line == p.line) ++cov_.redos;
  }

  Coverage& cov_;
  char date_[16] = "";
  State prev_, before_help_;
  Screen last_screen_, help_screen_;
  char mode_letter_ = 0;
};

// ---------------------------------------------------------------------------
// Runs.

const char* reason_name(EndReason r) {
  switch (r) {
    case EndReason::quit: return "quit";
    case EndReason::keyboard_break: return "keyboard break";
    case EndReason::input_closed: return "end of keys";
  }
  return "?";
}

void dump_screen(const Screen& s) {
  std::fprintf(stderr, "screen (cursor at %d,%d, %s):\n", s.cursor_col(), s.cursor_row(),
               s.cursor_visible() ? "visible" : "hidden");
  for (int row = 1; row <= screen_rows; ++row) {
    std::string text = s.row_text(row);
    for (char& c : text)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    std::fprintf(stderr, "%2d|%s|\n", row, text.c_str());
  }
}

// Printable keys stand for themselves and the rest become "\x" and two hex digits. The backslash
// and the quote are escaped as well, so that they cannot be mistaken for an escape or the end of
// the quoted text.
std::string escaped(const Keys& keys) {
  std::string out;
  for (int k : keys) {
    char text[8];
    if (k >= 32 && k < 127 && k != '\\' && k != '"') {
      out.push_back(static_cast<char>(k));
    } else {
      std::snprintf(text, sizeof text, "\\x%02x", k);
      out += text;
    }
  }
  return out;
}

// One byte a key, so an extended key takes two: the 0 and its second code. Binary mode keeps line
// ends as they are, and read_keys() reads the bytes back as codes 0 to 255.
bool write_keys(const std::string& path, const Keys& keys) {
  std::ofstream out(path, std::ios::binary);
  for (int k : keys) out.put(static_cast<char>(k));
  return static_cast<bool>(out);
}

Keys read_keys(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "soak: cannot read %s\n", path.c_str());
    std::exit(2);
  }
  Keys keys;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) keys.push_back(static_cast<unsigned char>(*it));
  return keys;
}

// One run on `keys` alone; the violation it meets, if any.
struct ReplayResult {
  bool failed = false;
  std::string what;
  EndReason reason = EndReason::input_closed;
};

// Device, checker and counts are made anew, so one replay cannot affect the next; minimize()
// depends on that. All keys are queued before the run starts, and the run meets the end of its
// input if it has not stopped by then.
ReplayResult replay(const Keys& keys, bool show) {
  Coverage cov;
  ScriptedDevice device;
  device.keep_pause_screens = false;
  for (int k : keys) device.press(k);
  Checker checker(cov, device.today());
  checker.start_run();
  const Screen* last = nullptr;
  device.on_read = [&](const Screen& s) {
    last = &s;
    checker.at_read(s);
  };
  ReplayResult result;
  Console console(device);  // outlives the catch, which shows its screen
  try {
    result.reason = run_dunax(flat_earth).reason;
  } catch (const Violation& v) {
    result.failed = true;
    result.what = v.what;
    if (show && last != nullptr) dump_screen(*last);
  }
  return result;
}

// Drops parts of `keys` for as long as the run still fails.
Keys minimize(Keys keys) {
  // Tries to leave out pieces of half the length, then a quarter, down to single keys. After a
  // successful cut `at` stays, because the following keys have moved up to it. If the sixth of
  // eight keys alone makes the run fail, chunks of 4, 2 and 1 cut the list to 4, 2 and 1 keys. The
  // caller must pass keys that fail.
  for (std::size_t chunk = keys.size() / 2; chunk >= 1; chunk /= 2) {
    for (std::size_t at = 0; at + chunk <= keys.size();) {
      Keys shorter(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(at));
      shorter.insert(shorter.end(), keys.begin() + static_cast<std::ptrdiff_t>(at + chunk), keys.end());
      // Any violation counts as failing, so the shortened run may report another one than the full
      // run did.
      if (replay(shorter, false).failed) {
        keys = std::move(shorter);
      } else {
        at += chunk;
      }
    }
  }
  return keys;
}

struct Options {
  std::uint64_t seed = 1;
  std::uint64_t keys = 1000000;
  std::uint64_t budget = 100000;
  bool quiet = false;
  std::string replay_file, minimize_file, failure_file;
};

// What a crash handler or the watchdog needs to write a reproducer.
struct RunRecord {
  const Keys* log = nullptr;
  const ScriptedDevice* device = nullptr;
  std::string failure_file;
  std::atomic<std::uint64_t> reads{0};
} record;

Keys consumed_so_far() {
  const Keys& log = *record.log;
  // Keys still queued in the device were never seen by the program and are cut from the end: with
  // 12 keys logged and 3 left, the first 9 are saved. The minimum keeps the subtraction below from
  // going past the start of the log.
  const std::size_t left = std::min(record.device->keys_left(), log.size());
  return Keys(log.begin(), log.end() - static_cast<std::ptrdiff_t>(left));
}

void save_reproducer() {
  if (record.log == nullptr) return;
  const Keys keys = consumed_so_far();
  if (write_keys(record.failure_file, keys))
    std::fprintf(stderr, "soak: the %zu keys of the failing run are in %s\n", keys.size(), record.failure_file.c_str());
}

// Ends the process when no key has been read for a minute: the program hangs.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      // Setting the flag under the mutex keeps the change from falling between the thread's test
      // of it and its going to sleep, where the wake-up would be lost.
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    std::uint64_t seen = record.reads.load();
    int still = 0;
    // The wait ends with false after each full second and with true as soon as the destructor sets
    // the flag. Sixty such seconds in a row without a new read count as a hang; any read starts
    // the count again.
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) {
      const std::uint64_t now = record.reads.load();
      if (now != seen) {
        seen = now;
        still = 0;
      } else if (++still >= 60) {
        std::fprintf(stderr, "soak: HANG: no key read for 60 s after read %" PRIu64 "\n", now);
        save_reproducer();
        // The main thread is stuck in the program and cannot be unwound, so the process ends at
        // once, without destructors or exit handlers.
        std::_Exit(3);
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  // Must stay the last member: members are built in the order they are declared, and the thread
  // uses the mutex, the condition and the flag as soon as it starts.
  std::thread thread_;
};

// Keys are fed from within the run: whenever the program reads and the queue is empty, the
// callback adds the next few. The program thus meets the end of its input only when the run's
// budget or the whole stream is spent. Returns 0 if no check failed and the stream reached all it
// should, otherwise 1.
int soak(const Options& o) {
  Coverage cov;
  ScriptedDevice device;
  device.keep_pause_screens = false;
  KeyStream stream(o.seed);
  Checker checker(cov, device.today());

  Keys log, token;  // the keys handed to the run in hand, and the next few
  std::uint64_t fed = 0, fed_this_run = 0;
  const Screen* last = nullptr;
  device.on_read = [&](const Screen& s) {
    last = &s;
    record.reads.fetch_add(1, std::memory_order_relaxed);
    // The check comes before new keys are queued, so after a violation the log ends with keys from
    // before the failing read.
    checker.at_read(s);
    if (device.keys_left() == 0 && fed < o.keys && fed_this_run < o.budget) {
      token.clear();
      stream.next(token);
      // Above zero by the test before it. With 999998 of 1000000 keys fed, five new keys are cut
      // to two; the cut may also part the 0 of an extended key from its second code.
      const std::uint64_t room = std::min(o.keys - fed, o.budget - fed_this_run);
      if (token.size() > room) token.resize(room);
      for (int k : token) device.press(k);
      log.insert(log.end(), token.begin(), token.end());
      fed += token.size();
      fed_this_run += token.size();
    }
  };
  record.log = &log;
  record.device = &device;
  // `log` is a local, so the pointer to it is cleared on every way out of this function. Locals go
  // in reverse order, so the watchdog declared after this one has stopped its thread before the
  // pointer is cleared.
  struct Forget {
    ~Forget() { record.log = nullptr; }
  } const forget;
  const Watchdog watchdog;

  const auto started = std::chrono::steady_clock::now();
  // A run may end with keys still queued, as when Q comes early in a group of keys. The loop goes
  // on until those are read too.
  while (fed < o.keys || device.keys_left() > 0) {
    checker.start_run();
    // Keys left over from the last run count towards this run's budget.
    fed_this_run = device.keys_left();
    Console console(device);  // outlives the catch, which shows its screen
    try {
      const RunResult r = run_dunax(flat_earth);
      ++cov.runs;
      switch (r.reason) {
        case EndReason::quit: ++cov.quits; break;
        case EndReason::keyboard_break: ++cov.breaks; break;
        case EndReason::input_closed: ++cov.input_ends; break;
      }
      // Status 0 must go with Q and with nothing else; a break or the end of the input has to give
      // another status.
      if ((r.reason == EndReason::quit) != (r.status == 0)) {
        std::fprintf(stderr, "soak: a run ended by %s with status %d\n", reason_name(r.reason), r.status);
        save_reproducer();
        return 1;
      }
    } catch (const Violation& v) {
      // The run in hand is not counted yet, hence runs + 1.
      std::fprintf(stderr, "soak: FAILED at read %" PRIu64 " (run %" PRIu64 ", seed %" PRIu64 "): %s\n", cov.reads,
                   cov.runs + 1, o.seed, v.what.c_str());
      if (last != nullptr) dump_screen(*last);
      const Keys keys = consumed_so_far();
      const std::size_t tail = std::min<std::size_t>(keys.size(), 60);
      std::fprintf(stderr, "last keys: \"%s\"\n",
                   escaped(Keys(keys.end() - static_cast<std::ptrdiff_t>(tail), keys.end())).c_str());
      save_reproducer();
      return 1;
    }
    // The keys still queued belong to the next run.
    log.erase(log.begin(), log.end() - static_cast<std::ptrdiff_t>(device.keys_left()));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The device serves all runs, so its own counts of pauses and bells cover the whole soak and are
  // taken once at the end.
  cov.keys = fed;
  cov.error_lines = device.pause_count();
  cov.bells = static_cast<std::uint64_t>(device.bells());

  if (!o.quiet) {
    std::printf("soak: seed %" PRIu64 ", %" PRIu64 " keys in %.1f s (%.0f keys/s), %" PRIu64 " reads\n", o.seed,
                cov.keys, seconds, static_cast<double>(cov.keys) / seconds, cov.reads);
    std::printf("  runs %" PRIu64 ": quit %" PRIu64 ", keyboard break %" PRIu64 ", end of keys %" PRIu64 "\n", cov.runs,
                cov.quits, cov.breaks, cov.input_ends);
    std::printf("  passes %" PRIu64 ", labels %" PRIu64 "; restarts: in a row %" PRIu64 ", at the units %" PRIu64
                ", after a row %" PRIu64 ", after a full table %" PRIu64 "\n",
                cov.passes, cov.labels, cov.restarts_in_row, cov.restarts_at_units, cov.restarts_after_row,
                cov.new_tables);
    std::printf("  rows completed %" PRIu64 " (G %" PRIu64 ", E %" PRIu64 "; km %" PRIu64 ", mi %" PRIu64
                "), redone %" PRIu64 ", rows on line 24 %" PRIu64 "\n",
                cov.rows, cov.rows_g, cov.rows_e, cov.rows_km, cov.rows_mi, cov.redos, cov.rows_on_line[last_line]);
    std::printf("  help opened at the mode prompt %" PRIu64 ", unit prompt %" PRIu64 ", in a cell %" PRIu64
                ", after a row %" PRIu64 "; reads on help pages %" PRIu64 "\n",
                cov.help_from[static_cast<int>(Kind::mode)], cov.help_from[static_cast<int>(Kind::unit)],
                cov.help_from[static_cast<int>(Kind::cell)], cov.help_from[static_cast<int>(Kind::after_row)],
                cov.help_reads);
    std::printf("  error lines %" PRIu64 ", bells %" PRIu64 "\n", cov.error_lines, cov.bells);
  }

  // The soak must have reached the whole program, or it tested little.
  struct Need {
    const char* what;
    bool met;
  };
  // A stream without a violation still fails if one of these is not met. Some need rare draws, so
  // a small --keys value can end with status 1 for that reason alone.
  const Need needs[] = {
      {"every key read", device.keys_left() == 0 && fed == o.keys},
      {"runs ended by Q", cov.quits > 0},
      {"runs ended by the keyboard break", cov.breaks > 0},
      {"restarts within a run", cov.passes > cov.runs},
      {"restarts from a row, the unit prompt and the after-row wait",
       cov.restarts_in_row > 0 && cov.restarts_at_units > 0 && cov.restarts_after_row > 0},
      {"labels typed", cov.labels > 0},
      {"rows completed in mode G and in mode E", cov.rows_g > 0 && cov.rows_e > 0},
      {"rows completed in kilometres and in miles", cov.rows_km > 0 && cov.rows_mi > 0},
      {"a full table and the new pass after it", cov.rows_on_line[last_line] > 0 && cov.new_tables > 0},
      {"rows redone", cov.redos > 0},
      {"the help pager opened from every place it opens",
       cov.help_from[static_cast<int>(Kind::mode)] > 0 && cov.help_from[static_cast<int>(Kind::unit)] > 0 &&
           cov.help_from[static_cast<int>(Kind::cell)] > 0 && cov.help_from[static_cast<int>(Kind::after_row)] > 0},
      {"all four help pages shown",
       std::all_of(std::begin(cov.pages_seen), std::end(cov.pages_seen), [](bool b) { return b; })},
      {"error lines shown", cov.error_lines > 0},
      {"a bell for every pass and error line", cov.bells >= cov.passes + cov.error_lines},
  };
  int missed = 0;
  // All gaps are listed before the soak fails, so that one run shows the whole set.
  for (const Need& n : needs)
    if (!n.met) {
      std::fprintf(stderr, "soak: not reached: %s\n", n.what);
      ++missed;
    }
  if (missed > 0) {
    std::fprintf(stderr, "soak: FAILED: the stream of seed %" PRIu64 " missed %d parts of the program\n", o.seed,
                 missed);
    return 1;
  }
  return 0;
}

// A sanitizer report ends in abort(), as does a failed check anywhere: the
// keys of the run go to the failure file on the way out.
void on_fatal_signal(int sig) {
  save_reproducer();
  // With the default action back in place, the second signal ends the process with the status of
  // the first. A plain return after SIGSEGV would run the faulting instruction again.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// The whole argument must be a number: an empty one, or one with text after the digits such as
// "12x", ends the process with status 2.
std::uint64_t number(const char* text) {
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0') {
    std::fprintf(stderr, "soak: not a number: %s\n", text);
    std::exit(2);
  }
  return v;
}

}  // namespace
}  // namespace dunax::soak

// Sanitizer reports abort, so that the reproducer is written.
extern "C" const char* __asan_default_options() { return "abort_on_error=1"; }
// The sanitizer runtime looks this function up by its C name, so it stands outside the namespaces
// with C linkage.
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }

int main(int argc, char** argv) {
  using namespace dunax::soak;
  // --replay goes before --minimize, and either one before the soak. Status 1 means a failure was
  // found, 2 a wrong call, an unreadable file or a file that does not fail, and 3 comes from the
  // watchdog. A budget of 0 is raised to 1, since runs that get no keys would keep the loop in
  // soak() going for ever.
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // An option that needs a value but stands last matches no branch and ends in the usage text.
    const bool has_value = i + 1 < argc;
    if (a == "--seed" && has_value)
      o.seed = number(argv[++i]);
    else if (a == "--keys" && has_value)
      o.keys = number(argv[++i]);
    else if (a == "--budget" && has_value)
      o.budget = std::max<std::uint64_t>(1, number(argv[++i]));
    else if (a == "--replay" && has_value)
      o.replay_file = argv[++i];
    else if (a == "--minimize" && has_value)
      o.minimize_file = argv[++i];
    else if (a == "--failure-file" && has_value)
      o.failure_file = argv[++i];
    else if (a == "--quiet")
      o.quiet = true;
    else {
      std::fprintf(stderr,
                   "usage: dunax_soak [--seed S] [--keys N] [--budget B] [--failure-file PATH] [--quiet]\n"
                   "       dunax_soak --replay FILE | --minimize FILE\n");
      return 2;
    }
  }
  if (!o.replay_file.empty()) {
    const Keys keys = read_keys(o.replay_file);
    const ReplayResult r = replay(keys, true);
    if (r.failed) {
      std::fprintf(stderr, "replay: FAILED: %s\n", r.what.c_str());
      return 1;
    }
    std::printf("replay: %zu keys, no violation; the run ended by %s\n", keys.size(), reason_name(r.reason));
    return 0;
  }
  if (!o.minimize_file.empty()) {
    const Keys keys = read_keys(o.minimize_file);
    // minimize() keeps a cut only while the run fails, so keys that pass from the start would give
    // a result without meaning.
    if (!replay(keys, false).failed) {
      std::fprintf(stderr, "minimize: %s does not fail\n", o.minimize_file.c_str());
      return 2;
    }
    const Keys small = minimize(keys);
    // Run once more on the result, this time with the screen shown, to get the message that
    // belongs to the shortened keys.
    const ReplayResult r = replay(small, true);
    std::printf("minimize: %zu keys of %zu still fail (%s):\n\"%s\"\n", small.size(), keys.size(), r.what.c_str(),
                escaped(small).c_str());
    write_keys(o.minimize_file + ".min", small);
    return 0;
  }
  // Set before the signal handlers go in and before the watchdog starts, as both write to this
  // path.
  record.failure_file = o.failure_file.empty() ? "soak-failure-" + std::to_string(o.seed) + ".keys" : o.failure_file;
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, on_fatal_signal);
  return soak(o);
}
