#include "console/help.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/devices/scripted/scripted-device.h"
#include "console/keys.h"
#include "support/screens.h"

namespace dunax {
namespace {

using testing::help_page_on;
using testing::same_screen;

constexpr int X = keys::extended_key;
constexpr int enter = keys::enter;

struct PagerCase {
  const char* name;
  std::vector<int> keys;  // typed before Esc
  int page;               // the page on screen when Esc is read
};

void PrintTo(const PagerCase& c, std::ostream* os) { *os << c.name; }

class Pager : public ::testing::TestWithParam<PagerCase> {};

TEST_P(Pager, KeysLeaveThisPageOnScreen) {
  ScriptedDevice device;
  for (int k : GetParam().keys) device.press(k);
  device.press(keys::esc);
  int page_before_esc = -2;
  bool hidden_throughout = true;
  device.on_read = [&](const Screen& s) {
    page_before_esc = help_page_on(s);
    hidden_throughout = hidden_throughout && !s.cursor_visible();
  };
  Console console(device);
  help();
  EXPECT_EQ(page_before_esc, GetParam().page);
  EXPECT_TRUE(hidden_throughout);
  EXPECT_EQ(device.keys_left(), 0u);
}

const PagerCase pager_cases[] = {
    {"EscAtOnce", {}, 0},
    {"Enter", {enter}, 1},
    {"DownArrow", {X, keys::down}, 1},
    {"PgDnTwice", {X, keys::pgdn, X, keys::pgdn}, 2},
    {"CapitalPAndQ", {'P', 'Q'}, 2},
    {"PastTheLastPage", {enter, enter, enter, enter, enter, enter}, 3},
    {"BackFromThird", {enter, enter, X, keys::up}, 1},
    {"PgUpAndCapitalHAndI", {enter, enter, enter, X, keys::pgup, 'H', 'I'}, 0},
    {"BeforeTheFirstPage", {X, keys::up, X, keys::pgup}, 0},
    {"SmallLettersAndOtherKeysDoNothing",
     {enter, 'p', 'q', 'h', 'i', X, keys::f1, X, keys::home, X, keys::left, X, keys::right, 'x'},
     1},
    {"ExtendedEscCodeCountsOnce", {enter, X, enter}, 2},
};

INSTANTIATE_TEST_SUITE_P(Keys, Pager, ::testing::ValuesIn(pager_cases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(Pager, EscGivesBackTheScreenAndTheCursor) {
  ScriptedDevice device;
  device.press(keys::enter).press(keys::esc);
  Console console(device);
  Screen& s = console.screen();
  gotoxy(1, 5);
  print(" some text on the screen");
  gotoxy(71, 10);
  print("+--[ ]--+");
  gotoxy(75, 10);
  const Screen before = s;
  help();
  EXPECT_TRUE(same_screen(s, before));
}

}  // namespace
}  // namespace dunax
