#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace dunax {
namespace {

void write(Screen& s, const std::string& text) {
  for (char c : text) s.write(static_cast<unsigned char>(c));
}

std::string blank_row() { return std::string(80, ' '); }

TEST(Screen, OutputPastColumn80GoesOnAtColumn1OfTheNextRow) {
  Screen s;
  s.gotoxy(75, 3);
  write(s, "0123456789");
  EXPECT_EQ(s.row_text(3).substr(74), "012345");
  EXPECT_EQ(s.row_text(4).substr(0, 5), "6789 ");
  EXPECT_EQ(s.cursor_col(), 5);
  EXPECT_EQ(s.cursor_row(), 4);
}

TEST(Screen, LineBreakCarriageReturnAndBackspace) {
  Screen s;
  s.gotoxy(10, 2);
  write(s, "ab\ncd");
  EXPECT_EQ(s.row_text(2).substr(9, 2), "ab");
  EXPECT_EQ(s.row_text(3).substr(0, 2), "cd");
  write(s, "\b\b");  // steps left and erases nothing
  EXPECT_EQ(s.cursor_col(), 1);
  EXPECT_EQ(s.row_text(3).substr(0, 2), "cd");
  write(s, "\b");  // column 1 is the left edge
  EXPECT_EQ(s.cursor_col(), 1);
  EXPECT_EQ(s.cursor_row(), 3);
  write(s, "xy\rZ");
  EXPECT_EQ(s.row_text(3).substr(0, 2), "Zy");
}

TEST(Screen, NothingPassesTheEndOfRow25AndNothingScrolls) {
  Screen s;
  write(s, "top");
  s.gotoxy(78, 25);
  write(s, "abcdef\nmore");
  EXPECT_EQ(s.row_text(25).substr(77), "abc");
  EXPECT_EQ(s.row_text(1).substr(0, 3), "top");
  EXPECT_EQ(s.cursor_col(), 80);
  EXPECT_EQ(s.cursor_row(), 25);
}

TEST(Screen, ControlCodesOtherThanTheEditingOnesAreGlyphs) {
  Screen s;
  write(s, "\x18\x19\x7f");
  EXPECT_EQ(s.cell(1, 1).ch, 24);
  EXPECT_EQ(s.cell(2, 1).ch, 25);
  EXPECT_EQ(s.cell(3, 1).ch, 127);
  EXPECT_EQ(s.cell(1, 1).attr, normal_attribute);
}

TEST(Screen, WindowConfinesClearingAndAddressingButNotOutput) {
  Screen s;
  for (int row = 1; row <= 25; ++row) {
    s.gotoxy(1, row);
    write(s, std::string(80, '#'));
  }
  s.window(11, 5, 20, 6);
  EXPECT_EQ(s.cursor_col(), 11);
  EXPECT_EQ(s.cursor_row(), 5);
  s.clrscr();
  EXPECT_EQ(s.row_text(5), std::string(10, '#') + std::string(10, ' ') + std::string(60, '#'));
  EXPECT_EQ(s.row_text(7), std::string(80, '#'));

  s.gotoxy(5, 2);  // window-relative
  EXPECT_EQ(s.cursor_col(), 15);
  EXPECT_EQ(s.cursor_row(), 6);
  EXPECT_EQ(s.wherex(), 5);
  EXPECT_EQ(s.wherey(), 2);
  s.gotoxy(11, 1);  // outside the window: ignored
  EXPECT_EQ(s.wherex(), 5);

  s.gotoxy(8, 1);
  s.clreol();  // to the window's right edge only
  EXPECT_EQ(s.row_text(5).substr(17, 4), "   #");
  s.gotoxy(10, 2);
  write(s, "abc");  // runs past the window's edge
  EXPECT_EQ(s.row_text(6).substr(19, 3), "abc");
}

TEST(Screen, ClrscrOfTheWholeScreenBlanksEveryCell) {
  Screen s;
  write(s, std::string(2000, 'x'));
  s.clrscr();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.row_text(row), blank_row());
  EXPECT_EQ(s.cursor_col(), 1);
  EXPECT_EQ(s.cursor_row(), 1);
}

TEST(Screen, GettextAndPuttextUseTwoBytesACellWhateverTheWindow) {
  Screen s;
  s.gotoxy(1, 3);
  write(s, "hello");
  s.window(1, 10, 80, 10);
  unsigned char buf[2 * 80];
  ASSERT_TRUE(s.gettext({1, 3, 80, 3}, buf));
  EXPECT_EQ(buf[0], 'h');
  EXPECT_EQ(buf[1], normal_attribute);
  EXPECT_EQ(buf[8], 'o');
  ASSERT_TRUE(s.puttext({1, 20, 80, 20}, buf));
  EXPECT_EQ(s.row_text(20).substr(0, 6), "hello ");

  unsigned char block[2 * 2 * 3];
  ASSERT_TRUE(s.gettext({2, 3, 4, 4}, block));  // row after row
  EXPECT_EQ(block[0], 'e');
  EXPECT_EQ(block[4], 'l');
  EXPECT_EQ(block[6], ' ');
  EXPECT_FALSE(s.gettext({0, 1, 80, 1}, buf));
  EXPECT_FALSE(s.puttext({1, 25, 80, 26}, buf));
}

}  // namespace
}  // namespace dunax
