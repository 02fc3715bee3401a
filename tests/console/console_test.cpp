#include "console/console.h"

#include <gtest/gtest.h>

namespace dunax {
namespace {

// A service called with no Console bound to a device is a fault of the
// program: it must stop with a word, not write through a null pointer.
TEST(ConsoleDeathTest, AServiceWithNoConsoleLiveStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(console(), "no Console live");
  EXPECT_DEATH(gotoxy(1, 1), "no Console live");
  EXPECT_DEATH(getch(), "no Console live");
}

}  // namespace
}  // namespace dunax
