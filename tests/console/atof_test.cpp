#include "console/number-reader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>

namespace dunax {
namespace {

struct Case {
  const char* name;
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

const Case cases[] = {
    {"Decimal", "2.25", 2.25},
    {"TrailingLetter", "1.5x", 1.5},
    {"Exponent", "5e3", 5000.0},
    {"CapitalENegativeExponent", "5E-3", 0.005},
    {"PlusExponentTrailingBlanks", "5e+3  ", 5000.0},
    {"Negative", "-3", -3.0},
    {"PlusSign", "+7.5", 7.5},
    {"NoIntegerPart", ".5", 0.5},
    {"NoFraction", "5.", 5.0},
    {"Tenth", "0.1", 0.1},
    {"KilometresPerMile", "1.609344", 1.609344},
    {"VersionFrequency", "61379  ", 61379.0},
    // the exponent only counts with a digit
    {"ExponentWithoutDigits", "5e", 5.0},
    {"ExponentSignWithoutDigits", "5e+", 5.0},
    {"ExponentThenLetter", "5ex", 5.0},
    // one point at most
    {"SecondPointEnds", "1.2.3", 1.2},
    // no digit: 0.0
    {"Empty", "", 0.0},
    {"Letters", "abc", 0.0},
    {"PointAlone", ".", 0.0},
    {"MinusAlone", "-", 0.0},
    {"SignAndPoint", "+.", 0.0},
    {"ExponentFirst", "e5", 0.0},
    {"LeadingBlank", " 5", 0.0},
    {"MinusZero", "-0", -0.0},
    // no hexadecimal, no lower-case specials, none without a sign
    {"NoHexadecimal", "0x1A", 0.0},
    {"InfWithoutSign", "INF", 0.0},
    {"LowerCaseInf", "+inf", 0.0},
    {"LowerCaseNan", "nan", 0.0},
    {"PlusInf", "+INF", inf},
    {"MinusInf", "-INF", -inf},
    {"MinusInfinity", "-INFINITY", -inf},
    // out of range
    {"Overflow", "1e400", huge},
    {"NegativeOverflow", "-1e400", -huge},
    {"Underflow", "1e-400", 0.0},
    {"NegativeUnderflow", "-1e-400", -0.0},
    {"FractionOverflow", "0.001e312", huge},
    {"HugeExponent", "1e99999999999999999999", huge},
    {"ZeroWithHugeExponent", "0e999", 0.0},
    // correctly rounded
    {"SmallExponent", "9e-6", 9e-6},
    {"SmallDecimal", "0.00001", 0.00001},
    {"KilometreBound", "1609.34", 1609.34},
};

INSTANTIATE_TEST_SUITE_P(Texts, Atof, ::testing::ValuesIn(cases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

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
