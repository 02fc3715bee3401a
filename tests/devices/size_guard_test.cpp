/*
 * Runs a SizeGuard against a window held in memory and checks what it draws, in what order, and
 * which keys it lets through. The window keeps a grid of characters and a log of calls; a resize
 * fills the grid with dots, so a cell the guard leaves undrawn shows up in a comparison. The
 * window tells the guard nothing about a new size: the tests call resize() and then resized() or
 * redraw(). Two tables cover sizes and keys, and the single tests at the end pin down cell counts
 * and call order.
 */
#include "console/devices/size-guard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/program-end.h"
#include "console/screen.h"

namespace dunax {
namespace {

// A window of any size that keeps what it shows, as text, and every call the
// guard made, in order.
class FakeWindow : public Window {
 public:
  explicit FakeWindow(WindowSize size) { resize(size); }

  // Stands in for the user's resizing, not a call of the guard, so it leaves the log, the cell
  // count and the cursor as they are. Old contents are lost even when the size stays the same,
  // which the redraw test relies on.
  void resize(WindowSize size) {
    size_ = size;
    // A negative size is taken as 0 here, because converted to an unsigned count it would become a
    // huge one.
    rows_.assign(static_cast<std::size_t>(std::max(size.rows, 0)), std::string(std::max(size.cols, 0), '.'));
  }
  // Row `row` as the window shows it; '.' is a cell never drawn since it got its size.
  std::string row(int row) const { return rows_.at(static_cast<std::size_t>(row - 1)); }
  std::string row_start(int row, int length) const { return this->row(row).substr(0, length); }
  int cells_put() const { return cells_put_; }
  bool cursor_visible() const { return cursor_visible_; }
  std::vector<std::string> log;

  WindowSize size() override { return size_; }
  // Writes blanks, not dots, so a cleared cell can be told from one never touched.
  void clear() override {
    for (std::string& r : rows_) r.assign(r.size(), ' ');
    log.push_back("clear");
  }
  void put_cells(int row, int col, const Cell* cells, int count) override {
    for (int i = 0; i < count; ++i) put(row, col + i, static_cast<char>(cells[i].ch));
    cells_put_ += count;
    // The row comes first, then the first and last column, both included: 7 cells from column 3 of
    // row 10 give "cells 10:3-9".
    log.push_back("cells " + std::to_string(row) + ":" + std::to_string(col) + "-" + std::to_string(col + count - 1));
  }
  // Notice text is not added to cells_put_, so that count stands for screen cells alone. A line
  // that is too wide fails the test and returns before anything is drawn or logged.
  void put_text(int row, std::string_view text) override {
    ASSERT_LE(static_cast<int>(text.size()), size_.cols) << "a notice line wider than the window";
    for (std::size_t i = 0; i < text.size(); ++i) put(row, static_cast<int>(i) + 1, text[i]);
    log.push_back("text " + std::to_string(row));
  }
  void set_cursor_visible(bool visible) override {
    cursor_visible_ = visible;
    log.push_back(visible ? "cursor on" : "cursor off");
  }
  void move_cursor(int col, int row) override {
    log.push_back("move " + std::to_string(col) + "," + std::to_string(row));
  }
  void flush() override { log.push_back("flush"); }

 private:
  void put(int row, int col, char c) {
    // Rows and columns count from 1, so the grid index is one less. A failed check returns from
    // put() alone, before the write could go outside the grid.
    ASSERT_TRUE(row >= 1 && row <= size_.rows && col >= 1 && col <= size_.cols)
        << "drawn outside the window at column " << col << " of row " << row;
    rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = c;
  }

  WindowSize size_{};
  std::vector<std::string> rows_;
  int cells_put_ = 0;
  bool cursor_visible_ = true;
};

// A screen with a text of its own on every row.
Screen numbered_screen() {
  Screen s;
  for (int row = 1; row <= screen_rows; ++row) {
    s.gotoxy(1, row);
    for (char c : "row " + std::to_string(row)) s.write(static_cast<unsigned char>(c));
  }
  // Leaves the cursor at a place the tests know: it is the "move 7,3" they expect in the log.
  s.gotoxy(7, 3);
  return s;
}

// What the window should show: the screen from its top left (with blanks in
// any room beyond 80 x 25), or the notice cut to the window.
void expect_shows_screen(const FakeWindow& w, const Screen& s, WindowSize size) {
  for (int row = 1; row <= size.rows; ++row) {
    // Needs a window at least screen_cols wide, since the difference becomes a string length. At
    // 132 x 43 each screen row gets 52 blanks after it, and rows 26 to 43 are blank throughout.
    const std::string expected =
        row <= screen_rows ? s.row_text(row) + std::string(size.cols - screen_cols, ' ') : std::string(size.cols, ' ');
    ASSERT_EQ(w.row(row), expected) << "row " << row;
  }
}

void expect_shows_notice(const FakeWindow& w, WindowSize size) {
  for (int row = 1; row <= size.rows; ++row) {
    std::string expected = row <= static_cast<int>(std::size(size_notice)) ? std::string(size_notice[row - 1]) : "";
    // Cuts a notice line to a narrow window or pads it to a wide one; rows below the notice must
    // be blank. With no rows at all, only the hidden cursor is left to check.
    expected.resize(size.cols, ' ');
    ASSERT_EQ(w.row(row), expected) << "row " << row;
  }
  EXPECT_FALSE(w.cursor_visible());
}

// One run: the window starts at one size, the screen is shown, the window
// takes each of the later sizes in turn.
struct SizeCase {
  const char* name;
  // Must hold at least one size, as the test takes front() and back().
  std::vector<WindowSize> sizes;  // the first at the start
  bool notice;                    // what the last size shows
};

// GoogleTest finds this by its parameter type and prints the case's name in a failure.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class SizeGuarding : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeGuarding, ShowsTheScreenOrTheNoticeForTheLastSize) {
  const SizeCase& c = GetParam();
  FakeWindow window(c.sizes.front());
  SizeGuard guard(window);
  guard.start();
  const Screen screen = numbered_screen();
  // Shown once, whatever the size. In a case such as 70 x 20 and then 80 x 25, the guard has to
  // keep this screen and draw it when resized() finds room.
  guard.show(screen);
  for (std::size_t i = 1; i < c.sizes.size(); ++i) {
    window.resize(c.sizes[i]);
    guard.resized();
  }
  const WindowSize last = c.sizes.back();
  EXPECT_EQ(guard.too_small(), c.notice);
  if (c.notice) {
    expect_shows_notice(window, last);
  } else {
    expect_shows_screen(window, screen, last);
    EXPECT_TRUE(window.cursor_visible());
    EXPECT_EQ(window.log.back(), "flush");
    // The last three calls are the cursor's move, its showing and the flush, so the move is third
    // from the end.
    EXPECT_EQ(window.log.end()[-3], "move 7,3");
  }
}

const SizeCase size_cases[] = {
    {"exactly80x25", {{80, 25}}, false},
    {"larger", {{132, 43}}, false},
    {"oneColumnShort", {{79, 25}}, true},
    {"oneRowShort", {{80, 24}}, true},
    {"narrowAndLow", {{60, 20}}, true},
    {"noticeCutToTheWidth", {{30, 10}}, true},
    {"noticeCutToTwoRows", {{100, 2}}, true},
    {"noRoomAtAll", {{0, 0}}, true},
    {"largeEnoughLater", {{70, 20}, {80, 25}}, false},
    {"tooSmallLater", {{80, 25}, {80, 24}}, true},
    {"smallerThenLargerAgain", {{80, 25}, {60, 20}, {79, 25}, {100, 30}}, false},
    {"largeThenSmallerAgain", {{100, 30}, {80, 25}, {79, 24}}, true},
};
INSTANTIATE_TEST_SUITE_P(Sizes, SizeGuarding, ::testing::ValuesIn(size_cases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// A key read while the window is at a size: passed on, dropped, or the
// keyboard break.
struct KeyCase {
  const char* name;
  WindowSize size;
  int code;
  enum { passes, dropped, ends } verdict;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeysWhileGuarded : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeysWhileGuarded, PassDropOrEndTheProgram) {
  const KeyCase& c = GetParam();
  FakeWindow window(c.size);
  SizeGuard guard(window);
  guard.start();
  if (c.verdict == KeyCase::ends) {
    try {
      // Has to throw here instead of returning; the early return below skips the check of a
      // returned value.
      guard.passes(c.code);
      FAIL() << "Ctrl-C went on while the window is too small";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.reason, EndReason::keyboard_break);
      EXPECT_EQ(end.status, keyboard_break_status);
    }
    return;
  }
  EXPECT_EQ(guard.passes(c.code), c.verdict == KeyCase::passes);
}

// The prefix of an extended key and the code after it are judged by separate calls, so each has
// its own case of being dropped.
const KeyCase key_cases[] = {
    {"letterFits", {80, 25}, 'g', KeyCase::passes},
    {"ctrlCFitsIsTheProgramsToJudge", {80, 25}, keys::ctrl_c, KeyCase::passes},
    {"extendedPrefixFits", {80, 25}, keys::extended_key, KeyCase::passes},
    {"letterTooSmall", {79, 25}, 'g', KeyCase::dropped},
    {"enterTooSmall", {80, 24}, keys::enter, KeyCase::dropped},
    {"escTooSmall", {60, 20}, keys::esc, KeyCase::dropped},
    {"extendedPrefixTooSmall", {60, 20}, keys::extended_key, KeyCase::dropped},
    {"upArrowCodeTooSmall", {60, 20}, keys::up, KeyCase::dropped},
    {"ctrlCTooSmall", {60, 20}, keys::ctrl_c, KeyCase::ends},
    {"ctrlCNoRoom", {0, 0}, keys::ctrl_c, KeyCase::ends},
};
INSTANTIATE_TEST_SUITE_P(Keys, KeysWhileGuarded, ::testing::ValuesIn(key_cases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(SizeGuard, KeysGoOnOnceTheWindowIsLargeEnoughAgain) {
  FakeWindow window({80, 25});
  SizeGuard guard(window);
  guard.start();
  window.resize({70, 25});
  guard.resized();
  EXPECT_FALSE(guard.passes('1'));
  window.resize({80, 25});
  guard.resized();
  EXPECT_TRUE(guard.passes('1'));
}

TEST(SizeGuard, OnlyTheChangedCellsOfEachRowAreDrawn) {
  FakeWindow window({80, 25});
  SizeGuard guard(window);
  guard.start();
  Screen screen = numbered_screen();
  guard.show(screen);
  EXPECT_EQ(window.cells_put(), screen_cells);
  window.log.clear();
  guard.show(screen);
  EXPECT_EQ(window.cells_put(), screen_cells) << "the same screen again draws no cell";
  screen.gotoxy(3, 10);
  screen.write('x');
  screen.gotoxy(9, 10);
  screen.write('y');
  screen.gotoxy(80, 25);
  screen.write('z');
  guard.show(screen);
  // In row 10 the changes at columns 3 and 9 are drawn as one run, with the five unchanged cells
  // between them: 9 - 3 + 1 = 7. The corner cell adds 1.
  EXPECT_EQ(window.cells_put(), screen_cells + 7 + 1);
  EXPECT_EQ(window.log, (std::vector<std::string>{"move 7,3", "cursor on", "flush", "cells 10:3-9", "cells 25:80-80",
                                                  "move 80,25", "cursor on", "flush"}));
  expect_shows_screen(window, screen, {80, 25});
}

TEST(SizeGuard, ARedrawDrawsEveryCellAgainAndANoticeAgain) {
  FakeWindow window({80, 25});
  SizeGuard guard(window);
  guard.start();
  const Screen screen = numbered_screen();
  guard.show(screen);
  window.resize({80, 25});  // as if another program wrote over it: nothing drawn shows now
  // No screen is passed in: the guard draws again the one it was last shown, all of its cells.
  guard.redraw();
  EXPECT_EQ(window.cells_put(), 2 * screen_cells);
  expect_shows_screen(window, screen, {80, 25});

  window.resize({50, 12});
  guard.resized();
  const int before = window.cells_put();
  guard.show(screen);
  EXPECT_EQ(window.cells_put(), before) << "a screen drawn under the notice";
  window.resize({50, 12});
  guard.redraw();
  expect_shows_notice(window, {50, 12});
}

TEST(SizeGuard, ABlankWindowAtTheStartAndNothingDrawnBeforeAScreen) {
  FakeWindow small({40, 10});
  SizeGuard small_guard(small);
  small_guard.start();
  expect_shows_notice(small, {40, 10});
  small.resize({80, 25});
  small_guard.resized();
  // No screen has been shown yet, so growing takes the notice away and leaves blanks, with no cell
  // drawn.
  EXPECT_EQ(small.cells_put(), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(small.row(row), std::string(80, ' ')) << "row " << row;
}

// The cursor is hidden before the cells change when it goes, and shown after
// them when it comes: it never stands over text it does not belong to.
TEST(SizeGuard, TheCursorGoesBeforeTheCellsAndComesAfterThem) {
  FakeWindow window({80, 25});
  SizeGuard guard(window);
  guard.start();
  Screen screen = numbered_screen();
  screen.set_cursor_shape({static_cast<unsigned char>(6 | cursor_hidden_bit), 7});
  guard.show(screen);
  EXPECT_EQ(window.log[1], "cursor off");
  EXPECT_EQ(window.log[2], "cells 1:1-80");
  EXPECT_FALSE(window.cursor_visible());
  // The cursor still stands at 7,3, so the 'q' below changes one cell and moves it to column 8.
  window.log.clear();
  screen.set_cursor_shape({6, 7});
  screen.write('q');
  guard.show(screen);
  EXPECT_EQ(window.log, (std::vector<std::string>{"cells 3:7-7", "move 8,3", "cursor on", "flush"}));
}

}  // namespace
}  // namespace dunax
