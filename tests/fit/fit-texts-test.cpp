/*
 * Checks how fitted values and their intervals are written as text.
 */
#include "fit/fit-texts.h"

#include <gtest/gtest.h>

namespace dunax {
namespace {

TEST(FitTexts, SignificantDigitsInPlainDecimals) {
  struct Case {
    double v;
    int digits;
    const char* text;
  };
  // Zeros at the end are dropped, but digits before the point all stay: 123456 at 3 digits is
  // unchanged.
  for (const Case& c :
       {Case{8.0712, 3, "8.07"}, Case{1680.4, 3, "1680"}, Case{0.12345, 3, "0.123"}, Case{306.0, 4, "306"},
        Case{8.0000001, 4, "8"}, Case{2.5, 3, "2.5"}, Case{-0.8349, 2, "-0.83"}, Case{123456, 3, "123456"}})
    EXPECT_EQ(significant(c.v, c.digits), c.text) << c.v;
}

TEST(FitTexts, AnIntervalsOpenEndIsTheEndOfTheRange) {
  EXPECT_EQ(interval_text({7.8249, 8.3411}), "7.82..8.34");
  // The two flags mark the low and the high end as open.
  EXPECT_EQ(interval_text({34.5, 5000, false, true}), "34.5..>5000");
  EXPECT_EQ(interval_text({0.1, 2.5, true, false}), "<0.1..2.5");
}

}  // namespace
}  // namespace dunax
