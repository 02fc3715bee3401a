#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "table/number-text.h"

namespace dunax {
namespace {

#if defined(__cpp_lib_to_chars)
std::string to_chars_text(double v, bool six_digits) {
  char text[64];
  const auto r = six_digits ? std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6)
                            : std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
}

void expect_same(double v) {
  ASSERT_EQ(six_digits_text_formatted(v), to_chars_text(v, true)) << v;
  ASSERT_EQ(shortest_text_formatted(v), to_chars_text(v, false)) << v;
}

// The program's own form and the library's agree digit for digit: values
// that a row takes and writes, ties of the sixth digit, the forms' edges.
TEST(NumberText, FormatterFormIsToCharsForm) {
  for (const double v : {0.0,          -0.0,        1.0,
                         10.0,         1000.0,      1e6,
                         999999.5,     999999.4,    1e-4,
                         0.0001234565, 9.999995e-5, 0.160934,
                         1609.34,      0.1,         0.3037168010204661,
                         1e-5,         5e-324,      1.7976931348623157e308,
                         123456.5,     2.5,         1e21,
                         1e22,         1e23,        -48.527176067362326,
                         2.70372e+12})
    expect_same(v);
  std::mt19937_64 random(20261230);
  std::uniform_real_distribution<double> exponent(-12, 14);
  for (int i = 0; i < 40000; ++i) {
    const double v = std::pow(10.0, exponent(random));
    expect_same(v);
    expect_same(std::round(v * 1e4) / 1e4);  // short decimals, as typed
  }
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 40000; ++i) {
    double v;
    const std::uint64_t b = bits(random);
    std::memcpy(&v, &b, sizeof v);
    if (std::isfinite(v)) expect_same(v);
  }
}
#endif

TEST(NumberText, SpecialValues) {
  EXPECT_EQ(six_digits_text_formatted(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(shortest_text_formatted(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(shortest_text_formatted(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(six_digits_text(49.709695378986716), "49.7097");
  EXPECT_EQ(shortest_text(0.1), "0.1");
}

}  // namespace
}  // namespace dunax
