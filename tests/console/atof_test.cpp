#include "console/number-reader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>

namespace dunax {
namespace {

struct Case {
  const char* text;
  double value;
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class Atof : public ::testing::TestWithParam<Case> {};

TEST_P(Atof, ReadsTheNumberTheTextBeginsWith) {
  const Case& c = GetParam();
  const double got = atof(c.text);
  EXPECT_EQ(got, c.value) << '"' << c.text << '"';
  EXPECT_EQ(std::signbit(got), std::signbit(c.value)) << '"' << c.text << '"';
}

constexpr double huge = std::numeric_limits<double>::max();
constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Texts, Atof,
                         ::testing::Values(Case{"2.25", 2.25}, Case{"1.5x", 1.5}, Case{"5e3", 5000.0},
                                           Case{"5E-3", 0.005}, Case{"5e+3  ", 5000.0}, Case{"-3", -3.0},
                                           Case{"+7.5", 7.5}, Case{".5", 0.5}, Case{"5.", 5.0}, Case{"0.1", 0.1},
                                           Case{"1.609344", 1.609344}, Case{"61379  ", 61379.0},
                                           // the exponent only counts with a digit
                                           Case{"5e", 5.0}, Case{"5e+", 5.0}, Case{"5ex", 5.0},
                                           // one point at most
                                           Case{"1.2.3", 1.2},
                                           // no digit: 0.0
                                           Case{"", 0.0}, Case{"abc", 0.0}, Case{".", 0.0}, Case{"-", 0.0},
                                           Case{"+.", 0.0}, Case{"e5", 0.0}, Case{" 5", 0.0}, Case{"-0", -0.0},
                                           // no hexadecimal, no lower-case specials, none without a sign
                                           Case{"0x1A", 0.0}, Case{"INF", 0.0}, Case{"+inf", 0.0}, Case{"nan", 0.0},
                                           Case{"+INF", inf}, Case{"-INF", -inf}, Case{"-INFINITY", -inf},
                                           // out of range
                                           Case{"1e400", huge}, Case{"-1e400", -huge}, Case{"1e-400", 0.0},
                                           Case{"-1e-400", -0.0}, Case{"0.001e312", huge},
                                           Case{"1e99999999999999999999", huge}, Case{"0e999", 0.0},
                                           // correctly rounded
                                           Case{"9e-6", 9e-6}, Case{"0.00001", 0.00001}, Case{"1609.34", 1609.34}),
                         [](const auto& case_info) { return "case" + std::to_string(case_info.index); });

TEST(Atof, ALongIntegerPartDecidesTheDirectionOutOfRange) {
  const std::string too_large = "2" + std::string(310, '0') + "e-1";  // 2e309
  EXPECT_EQ(atof(too_large.c_str()), huge);
  EXPECT_EQ(atof(("-" + too_large).c_str()), -huge);
  const std::string too_small = "0." + std::string(400, '0') + "5e20";  // 5e-381
  EXPECT_EQ(atof(too_small.c_str()), 0.0);
}

TEST(Atof, NanAfterASign) {
  EXPECT_TRUE(std::isnan(atof("+NAN")));
  EXPECT_TRUE(std::isnan(atof("-NAN")));
}

}  // namespace
}  // namespace dunax
