#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "support/screens.h"
#include "support/session.h"

namespace dunax {
namespace {

using namespace testing;

// One mode-G row in English units, as typed.
const char* const row_keys = "1\r190\r8\r15\r10\r";

void expect_start_screen(const Session& s) {
  EXPECT_EQ(s.row(1), full_row(title));
  EXPECT_EQ(s.row(2), full_row(subtitle));
  EXPECT_EQ(s.row(3), full_row(""));
  EXPECT_EQ(s.row(4), full_row(""));
  EXPECT_EQ(s.row(5), full_row(mode_prompt));
  EXPECT_EQ(s.screen.cursor_col(), 66);
  EXPECT_EQ(s.screen.cursor_row(), 5);
  for (int r = 6; r <= 25; ++r) EXPECT_EQ(s.row(r), full_row("")) << "row " << r;
}

TEST(MainLoop, StartScreen) {
  Session s;
  const RunResult r = s.run();
  expect_start_screen(s);
  EXPECT_EQ(s.device.bells(), 1);
  EXPECT_EQ(r.reason, EndReason::input_closed);
}

TEST(MainLoop, QuitAtTheModePromptEndsWithStatusZero) {
  for (const char* q : {"Q", "q"}) {
    Session s;
    s.device.type(q).type("g");
    const RunResult r = s.run();
    EXPECT_EQ(r.reason, EndReason::quit);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(s.device.keys_left(), 1u);
  }
}

TEST(MainLoop, UnknownKeysAtTheModePromptAreWipedByTheRedraw) {
  Session s;
  s.device.type("x").press(13).extended(keys::left).type("7");
  s.run();
  expect_start_screen(s);
}

TEST(MainLoop, ModeKeysBringTheUnitPrompt) {
  for (const char* key : {"G", "g", "E", "e"}) {
    Session s;
    s.device.type(key).type("xq");  // at the unit prompt Q is no key of its own
    const RunResult r = s.run();
    EXPECT_EQ(r.reason, EndReason::input_closed) << key;
    EXPECT_EQ(s.row(5), full_row(mode_prompt + std::string(key)));
    EXPECT_EQ(s.row(6), full_row(unit_prompt));
    EXPECT_EQ(s.screen.cursor_col(), 49);
    EXPECT_EQ(s.screen.cursor_row(), 6);
  }
}

TEST(MainLoop, HelpAtEitherPromptDrawsThePromptAgain) {
  Session s;
  s.device.type("h").press(keys::enter).press(keys::esc);
  s.run();
  expect_start_screen(s);

  Session u;
  u.device.type("gH").press(keys::esc);
  u.run();
  EXPECT_EQ(u.row(6), full_row(unit_prompt));
  EXPECT_EQ(u.screen.cursor_col(), 49);
  EXPECT_TRUE(u.screen.cursor_visible());
}

TEST(MainLoop, SAtTheUnitPromptStartsOver) {
  Session s;
  s.device.type("gs");
  s.run();
  expect_start_screen(s);
  EXPECT_EQ(s.device.bells(), 2);
}

TEST(MainLoop, LabelAndHeaderForEachUnit) {
  struct Units {
    const char* key;
    std::string unit_line;
  };
  for (const Units& u : {Units{"k", header_metric}, Units{"M", header_english}}) {
    Session s;
    s.device.type("g").type(u.key).type("Site S, with H\r");
    s.run();
    EXPECT_EQ(s.row(4), full_row(" Label:  Site S, with H").substr(0, 69) + "01/05/2027 ");
    EXPECT_EQ(s.row(5).substr(0, 70), std::string(70, ' '));
    EXPECT_EQ(s.row(6).substr(0, 66), border);
    EXPECT_EQ(s.row(7).substr(0, 66), header_titles);
    EXPECT_EQ(s.row(8).substr(0, 66), u.unit_line);
    EXPECT_EQ(s.row(9).substr(0, 66), border);
    EXPECT_EQ(s.screen.cursor_col(), 4);  // in the first cell of row 10
    EXPECT_EQ(s.screen.cursor_row(), 10);
  }
}

Session table_of(int rows) {
  Session s;
  s.device.type("gmlabel\r");
  for (int i = 0; i < rows; ++i) s.device.type(row_keys).type(i + 1 < rows ? "\r" : "");
  return s;
}

TEST(MainLoop, FifteenRowsThenPrintScreenAndANewPass) {
  Session s = table_of(15);
  s.run();
  for (int r = 10; r <= 24; ++r) EXPECT_EQ(s.row(r).substr(0, 14), " |  1.000  |  ") << "row " << r;
  EXPECT_EQ(s.row(25), full_row(std::string(border) + print_screen_note));
  EXPECT_EQ(s.screen.cursor_col(), 75);
  EXPECT_EQ(s.screen.cursor_row(), 10);

  Session again = table_of(15);
  again.device.press(keys::enter);
  again.run();
  expect_start_screen(again);
  EXPECT_EQ(again.device.bells(), 2);
}

TEST(MainLoop, EnterAfterARowGoesToTheNextRow) {
  Session s = table_of(1);
  s.device.press(keys::enter);
  s.run();
  EXPECT_EQ(s.row(11), full_row(" |"));  // the border under row 10 is cleared for row 11
  EXPECT_EQ(s.screen.cursor_col(), 4);
  EXPECT_EQ(s.screen.cursor_row(), 11);
  EXPECT_EQ(s.row(10).substr(70, 9), "+--[ ]--+");  // stays below the data-entry key box
  EXPECT_EQ(s.row(9).substr(70, 9), "+-------+");
}

TEST(MainLoop, RedoClearsTheRowAndAsksForEveryCell) {
  Session s = table_of(1);
  s.device.type("r");
  s.run();
  EXPECT_EQ(s.row(10), full_row(" | "));  // the after-row box line is gone too
  EXPECT_EQ(s.row(11).substr(0, 66), border);
  EXPECT_EQ(s.screen.cursor_col(), 4);
  EXPECT_EQ(s.screen.cursor_row(), 10);
}

TEST(MainLoop, SAfterARowStartsOver) {
  Session s = table_of(1);
  s.device.type("S");
  s.run();
  expect_start_screen(s);
}

TEST(MainLoop, UnlistedKeysAndHelpAfterARowLeaveTheScreenAsItWas) {
  Session plain = table_of(1);
  plain.run();
  Session s = table_of(1);
  s.device.type("xq7").press(keys::esc).extended(keys::down).type("H").press(keys::enter).press(keys::esc);
  s.run();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(s.row(r), plain.row(r)) << "row " << r;
  EXPECT_EQ(s.screen.cursor_col(), 75);
  EXPECT_EQ(s.screen.cursor_row(), 10);
  EXPECT_TRUE(s.screen.cursor_visible());
}

TEST(MainLoop, AnExtendedKeyAtThePromptCountsAsTwoKeys) {
  // The up arrow's second code is the code of H: at a prompt it opens help.
  Session s;
  s.device.extended(keys::up);
  int help_pages_seen = 0;
  s.device.on_read = [&](const Screen& screen) {
    if (help_page_on(screen) == 0) ++help_pages_seen;
  };
  s.run();
  EXPECT_EQ(help_pages_seen, 1);
}

}  // namespace
}  // namespace dunax
