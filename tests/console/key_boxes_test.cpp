#include "console/key-boxes.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/devices/scripted/scripted-device.h"
#include "support/screen-texts.h"

namespace dunax {
namespace {

TEST(KeyBoxes, DataEntryBox) {
  ScriptedDevice device;
  Console console(device);
  Screen& s = console.screen();
  menu_1();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.row_text(5 + i), std::string(70, ' ') + testing::data_entry_box[i] + " ");
  EXPECT_EQ(s.row_text(10), std::string(80, ' '));
  EXPECT_EQ(s.cursor_col(), 80);
  EXPECT_EQ(s.cursor_row(), 9);
}

TEST(KeyBoxes, AfterRowBoxLeavesTheCursorInItsBracket) {
  ScriptedDevice device;
  Console console(device);
  Screen& s = console.screen();
  menu_2();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.row_text(5 + i).substr(70), std::string(testing::after_row_box[i]) + " ");
  EXPECT_EQ(s.cursor_col(), 75);
  EXPECT_EQ(s.cursor_row(), 10);
}

TEST(DateStamp, MonthDayYearAtColumn70OfRow4ReadAfreshEachTime) {
  ScriptedDevice device({2027, 1, 5});
  Console console(device);
  Screen& s = console.screen();
  do_day();
  EXPECT_EQ(s.row_text(4).substr(69), "01/05/2027 ");
  EXPECT_EQ(s.cursor_col(), 80);
  device.set_date({2027, 12, 31});
  do_day();
  EXPECT_EQ(s.row_text(4).substr(69, 10), "12/31/2027");
}

// A clock gone wrong gives more digits than a year has: the date keeps to
// the end of its row and leaves row 5 as it was.
TEST(DateStamp, ADateTooLongIsCutAtTheEndOfItsRow) {
  ScriptedDevice device({1234567, 123, -5});
  Console console(device);
  Screen& s = console.screen();
  do_day();
  EXPECT_EQ(s.row_text(4).substr(69), "123/-5/1234");
  EXPECT_EQ(s.row_text(5), std::string(80, ' '));
}

}  // namespace
}  // namespace dunax
