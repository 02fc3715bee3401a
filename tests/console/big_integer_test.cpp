// The big integer of the exact decimal conversions: its whole storage in
// use, and a stop rather than a write past it.
#include "numbers/big-integer.h"

#include <gtest/gtest.h>

namespace dunax {
namespace {

TEST(BigInteger, HoldsAllOfItsBitsAndGivesThemBack) {
  BigInteger n(1);
  n.shift_left(4095);
  EXPECT_EQ(n.bit_length(), 4096);
  for (int i = 0; i < 4095; ++i) n.shift_right_one();
  EXPECT_EQ(n.bit_length(), 1);
  EXPECT_EQ(n.divide(2), 1u);
  EXPECT_TRUE(n.is_zero());
}

// Overflowing the storage is a fault of the program, in any build: it stops
// with a word, whichever operation grows the value.
TEST(BigIntegerDeathTest, StopsTheProgramRatherThanOutgrowItsStorage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        BigInteger n(1);
        for (int i = 0; i < 70; ++i) n.shift_left(64);  // 2^4480
      },
      "a big integer outgrew its storage");
  EXPECT_DEATH(
      {
        BigInteger n(1);
        for (int i = 0; i < 500; ++i) n.multiply_add(1000000000, 0);  // 10^4500
      },
      "a big integer outgrew its storage");
}

}  // namespace
}  // namespace dunax
