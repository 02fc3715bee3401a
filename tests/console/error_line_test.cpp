#include "console/error-line.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/cursor-visibility.h"
#include "console/scripted-device.h"

namespace dunax {
namespace {

TEST(ErrorLine, MessageTableAsStored) {
  const char* expected[message_count] = {
      "DUNAX  last update: 9/10/91",
      "ENTER the FREQuency -- .5 mHz and 2.0 mHz.",
      "ENTER the EFFECTIVE RADIATED FIELD -- 0.1 to 5000 mv/m@(mi/km).",
      "ENTER the ground CONDUCTIVITY -- 0.1 to 5000 mmho/ms.",
      "ENTER the DIELECTRIC CONSTANT -- 1.0 to 100.0.",
      "ENTER the DISTANCE -- from .1mi/.16km to 1000mi/1609km.",
      "ENTER the FIELD STRENGTH to find EFFECTIVE RADIATED FIELD.",
      "  CALCULATION OF NUMERICAL DISTANCE (P) DID NOT CONVERGE!!! ",
      "  THE DISTANCE EXCEEDS THE FLAT EARTH DISTANCE  ",
  };
  for (int i = 0; i < message_count; ++i) EXPECT_STREQ(err_msg[i], expected[i]) << "message " << i;
  EXPECT_EQ(std::strlen(err_msg[msg_effective_field]), 63u);
}

struct Shown {
  int er;
  std::string line;
};

void PrintTo(const Shown& c, std::ostream* os) { *os << "message " << c.er; }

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

  data_err(GetParam().er, 12);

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

std::string row(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

INSTANTIATE_TEST_SUITE_P(
    Messages, DataErr,
    ::testing::Values(Shown{2, row("* DATA ERROR: ENTER the EFFECTIVE RADIATED FIELD -- 0.1 to 5000 mv/m@(mi/km). *")},
                      Shown{7, row("* DATA ERROR:   CALCULATION OF NUMERICAL DISTANCE (P) DID NOT CONVERGE!!!  *")},
                      Shown{8, row("* DATA ERROR:   THE DISTANCE EXCEEDS THE FLAT EARTH DISTANCE   *")},
                      Shown{0, row("* DATA ERROR: DUNAX  last update: 9/10/91 *")}));

TEST(DataErr, TheCursorComesBackVisibleEvenIfItWasHidden) {
  ScriptedDevice device;
  Console console(device);
  curoff();
  data_err(1, 20);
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
