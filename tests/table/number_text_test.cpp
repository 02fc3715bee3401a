#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "numbers/number-text.h"

namespace dunax {
namespace {

// The page has no floating std::to_chars and writes the batch's and the
// log's numbers by the program's own formatter: it must give to_chars's
// characters exactly, or a saved table would differ from the same rows'
// batch output.
std::string to_chars_text(double v, bool six_digits) {
  char text[64];
  const auto r = six_digits ? std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6)
                            : std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
}

void expect_as_to_chars(double v) {
  EXPECT_EQ(six_digits_text_formatted(v), to_chars_text(v, true)) << "six digits of " << to_chars_text(v, false);
  EXPECT_EQ(shortest_text_formatted(v), to_chars_text(v, false)) << "shortest of " << to_chars_text(v, false);
}

TEST(NumberText, FormatterWritesWhatToCharsWrites) {
  const double max = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double cases[] = {
      0.0,
      -0.0,
      1,
      -1,
      0.1,
      0.5,
      2,
      10,
      100,
      1e5,
      123456,
      999999,
      999999.5,
      1e6,
      1234567,
      1e15,
      1e16,
      1e21,
      1e22,
      1e23,
      0.001,
      1e-4,
      9.99999e-5,
      0.000123456,
      1e-5,
      1e-7,
      5e-324,
      tiny,
      max,
      -max,
      std::numeric_limits<double>::min(),
      0.3,
      2.0 / 3,
      1.0 / 3,
      61379,
      1609.34,
      0.160934,
      5000,
      0.00001,
      9.5,
      99.5,
      0.95,
      123.4565,
      1e100,
      1.5e-100,
      1.7976931348623157e308,
      4.9406564584124654e-324,
      299792.458,
      8.854187817e-12,
      1e-10,
      100000,
      12345678901234567890.0,
      0.1 + 0.2,
      1.0000000000000002,
      9007199254740993.0,
      144115188075855877.0,
  };
  for (const double v : cases) expect_as_to_chars(v);
}

TEST(NumberText, FormatterWritesWhatToCharsWritesForAnyDouble) {
  std::mt19937_64 random(20261230);
  std::uniform_real_distribution<double> cell(0.1, 5000);
  for (int i = 0; i < 5000; ++i) {
    const double any = std::bit_cast<double>(random());
    if (std::isfinite(any)) expect_as_to_chars(any);
    expect_as_to_chars(cell(random));                            // a cell's range
    expect_as_to_chars(std::round(cell(random) * 1000) / 1000);  // typed with three decimals
  }
}

TEST(NumberText, FormatterWritesSpecialValuesAsPrintf) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& [v, text] : {std::pair{inf, "inf"}, {-inf, "-inf"}, {std::nan(""), "nan"}}) {
    EXPECT_EQ(six_digits_text_formatted(v), text);
    EXPECT_EQ(shortest_text_formatted(v), text);
  }
}

}  // namespace
}  // namespace dunax
