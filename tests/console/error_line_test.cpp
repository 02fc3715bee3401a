#include "console/error-line.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/cursor-visibility.h"
#include "console/devices/scripted/scripted-device.h"
#include "support/screens.h"

namespace dunax {
namespace {

using testing::full_row;

struct Shown {
  const char* name;
  const char* message;
  std::string line;
};

void PrintTo(const Shown& c, std::ostream* os) { *os << c.name; }

class DataErr : public ::testing::TestWithParam<Shown> {};

TEST_P(DataErr, ShowsTheMessageThenPutsTheRowBack) {
  ScriptedDevice device;
  Console console(device);
  Screen& s = console.screen();
  gotoxy(1, 12);
  print(" |  1.000  |  abc");
  gotoxy(1, 13);
  print("below");
  const std::string row_before = s.row_text(12);
  gotoxy(17, 12);

  data_err(GetParam().message, 12);

  ASSERT_EQ(device.pauses().size(), 1u);
  const ScriptedDevice::Pause& pause = device.pauses()[0];
  EXPECT_GE(pause.length.count(), 1000);
  EXPECT_EQ(pause.screen.row_text(12), GetParam().line);
  EXPECT_EQ(pause.screen.row_text(13).substr(0, 6), "below ");
  EXPECT_FALSE(pause.screen.cursor_visible());
  EXPECT_EQ(device.bells(), 1);

  EXPECT_EQ(s.row_text(12), row_before);
  EXPECT_TRUE(s.cursor_visible());
  EXPECT_EQ(s.cursor_col(), 1);
  EXPECT_EQ(s.cursor_row(), 1);
  const Rect w = s.window_rect();
  EXPECT_EQ((std::array{w.left, w.top, w.right, w.bottom}), (std::array{1, 1, 80, 25}));
}

const std::string longest(error_text_limit, 'x');

INSTANTIATE_TEST_SUITE_P(Messages, DataErr,
                         ::testing::Values(Shown{"Short", "a message", full_row("* DATA ERROR: a message *")},
                                           Shown{"BlanksAroundAreKept", "  two before, one after ",
                                                 full_row("* DATA ERROR:   two before, one after  *")},
                                           Shown{"LongestEndsAtColumn79", longest.c_str(),
                                                 full_row("* DATA ERROR: " + longest + " *")}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(DataErr, TheCursorComesBackVisibleEvenIfItWasHidden) {
  ScriptedDevice device;
  Console console(device);
  curoff();
  data_err("a message", 20);
  EXPECT_TRUE(console.screen().cursor_visible());
}

TEST(CursorVisibility, OnlyBit5ChangesAndNothingIsCounted) {
  ScriptedDevice device;
  Console console(device);
  Screen& s = console.screen();
  s.set_cursor_shape({0x0B, 0x0C});
  curoff();
  EXPECT_EQ(s.cursor_shape(), (CursorShape{0x2B, 0x0C}));
  curoff();
  EXPECT_FALSE(s.cursor_visible());
  curon();
  EXPECT_EQ(s.cursor_shape(), (CursorShape{0x0B, 0x0C}));
  curon();
  EXPECT_EQ(s.cursor_shape(), (CursorShape{0x0B, 0x0C}));
}

TEST(Wait, NoPauseForNoCount) {
  ScriptedDevice device;
  Console console(device);
  wait(0);
  wait(-5);
  EXPECT_TRUE(device.pauses().empty());
  wait(250);
  ASSERT_EQ(device.pauses().size(), 1u);
  EXPECT_EQ(device.pauses()[0].length.count(), 1500);
}

}  // namespace
}  // namespace dunax
