#include "console/key-boxes.h"

#include <string>

#include "console/console.h"
#include "numbers/number-format.h"

namespace dunax {
namespace {

constexpr int box_column = 71;
constexpr int box_top = 5;
constexpr int date_column = 70;

// Each box line by line, as it stands on the screen.
// clang-format off
const char* const data_entry_box[] = {
    "+ ENTER +",
    "|<DATA> |",
    "|r<S>trt|",
    "|<H>elp |",
    "+-------+",
};

const char* const after_row_box[] = {
    "+ PRESS +",
    "|<ENTER>|",
    "|<R>edo |",
    "|r<S>trt|",
    "|<H>elp |",
    "+--[ ]--+",
};
// clang-format on

template <std::size_t N>
void draw_box(const char* const (&lines)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    gotoxy(box_column, box_top + static_cast<int>(i));
    print("%s", lines[i]);
  }
}

}  // namespace

void menu_1() { draw_box(data_entry_box); }

void menu_2() {
  draw_box(after_row_box);
  gotoxy(75, 10);
}

void do_day() {
  const Date today = getdate();
  // 10 characters for any real date; a clock gone wrong is cut to the
  // columns left on the row, so that nothing spills onto the next
  const std::string dy = formatted("%02d/%02d/%04d", today.month, today.day, today.year);
  gotoxy(date_column, 4);
  print("%s", dy.substr(0, screen_cols - date_column + 1).c_str());
}

}  // namespace dunax
