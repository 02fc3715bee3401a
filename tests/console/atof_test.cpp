#include "console/number-reader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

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

// Texts hard to round, each beside the compiler's own reading of it as a
// literal: halfway cases, the bounds of the range and of the fast path, and
// the cells' own bounds.
#define READ_AS_LITERAL(text) \
  { #text, text }
const std::pair<const char*, double> hard_cases[] = {
    READ_AS_LITERAL(0.1),
    READ_AS_LITERAL(0.160934),
    READ_AS_LITERAL(1609.34),
    READ_AS_LITERAL(5000),
    READ_AS_LITERAL(0.3),
    READ_AS_LITERAL(2.675),
    READ_AS_LITERAL(-12345.6789e-3),
    // 2^53 + 1 and + 3: halfway, to even (down, then up); just above halfway
    READ_AS_LITERAL(9007199254740993),
    READ_AS_LITERAL(9007199254740995),
    READ_AS_LITERAL(9007199254740993.00000000000000000001),
    // 1 + 2^-53: halfway between 1 and its successor, and just above
    READ_AS_LITERAL(1.00000000000000011102230246251565404236316680908203125),
    READ_AS_LITERAL(1.00000000000000011102230246251565404236316680908203125001),
    READ_AS_LITERAL(1.00000000000000011102230246251565404236316680908203124999),
    // the fast path's bounds: 15 digits, 10^22; one past each
    READ_AS_LITERAL(123456789012345e22),
    READ_AS_LITERAL(123456789012345e-22),
    READ_AS_LITERAL(1234567890123456e22),
    READ_AS_LITERAL(1e22),
    READ_AS_LITERAL(1e23),
    READ_AS_LITERAL(1e-22),
    READ_AS_LITERAL(1e-23),
    READ_AS_LITERAL(9007199254740991e-22),
    READ_AS_LITERAL(8.98846567431158e307),
    // the largest double, its predecessor, and just below halfway to 2^1024
    READ_AS_LITERAL(1.7976931348623157e308),
    READ_AS_LITERAL(1.7976931348623155e308),
    READ_AS_LITERAL(1.7976931348623158e308),
    READ_AS_LITERAL(1.797693134862315807937289714053e308),
    // the smallest normal, its neighbours, and the subnormals' bounds
    READ_AS_LITERAL(2.2250738585072014e-308),
    READ_AS_LITERAL(2.2250738585072011e-308),
    READ_AS_LITERAL(2.2250738585072012e-308),
    READ_AS_LITERAL(2.2250738585072009e-308),
    READ_AS_LITERAL(2.2250738585072018e-308),
    READ_AS_LITERAL(4.9406564584124654e-324),
    READ_AS_LITERAL(9.8813129168249309e-324),
    READ_AS_LITERAL(2.4703282292062328e-324),
    READ_AS_LITERAL(7.4109846876186982e-324),
    READ_AS_LITERAL(1e-320),
    // long digit strings, huge and tiny exponents beside them
    READ_AS_LITERAL(0.1000000000000000055511151231257827021181583404541015625),
    READ_AS_LITERAL(3.14159265358979323846264338327950288419716939937510582097494459230781640628620899),
    READ_AS_LITERAL(123456789012345678901234567890123456789012345678901234567890e-360),
    READ_AS_LITERAL(0.000000000000000000000000000000000000000000000000000000000000000000001e300),
    READ_AS_LITERAL(1e308),
    READ_AS_LITERAL(1e-307),
    READ_AS_LITERAL(1e-323),
};
#undef READ_AS_LITERAL

TEST(Atof, RoundsHardCasesToNearestEven) {
  for (const auto& [text, value] : hard_cases) {
    const double got = atof(text);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(value)) << '"' << text << '"';
  }
}

// Beyond the digits that can decide the rounding, a nonzero digit still
// tips a halfway case up.
TEST(Atof, ADigitFarBeyondHalfwayRoundsUp) {
  const std::string halfway = "1.00000000000000011102230246251565404236316680908203125" + std::string(900, '0');
  const double one = 1.0;
  EXPECT_EQ(atof(halfway.c_str()), one);
  EXPECT_EQ(atof((halfway + "1").c_str()), std::nextafter(one, 2.0));
  EXPECT_EQ(atof(("0." + std::string(1000, '0') + "1e1000").c_str()), 0.1);
}

TEST(Atof, HalfTheSmallestSubnormalRoundsToEvenZero) {
  const char* half =
      "2."
      "4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081799618989828234772"
      "2858865463328355177969898199387398005390939063150356595155702263922908583924491051844359318028499365361525003193"
      "7045767824921936562366986365848075700158576926990370631192827955855133292783433840935197801553124659726357957462"
      "2766465272827220056374006485499977096599470454020828166226237857393450736339007967761930577506740176324673600968"
      "9513405355374585166611342237666786041621596804619144672918403005300575308490487653917113865916462395249126236538"
      "8187963623937328042389101867234849766823508986338858792562830275599565752445550725518931369083625477918694866799"
      "4968324049705821028513185451396213837722826145437693412532098591327667236328125e-324";
  EXPECT_EQ(atof(half), 0.0);
  EXPECT_EQ(atof((std::string(half, std::strlen(half) - 5) + "1e-324").c_str()),
            std::numeric_limits<double>::denorm_min());
}

TEST(Atof, NanAfterASign) {
  EXPECT_TRUE(std::isnan(atof("+NAN")));
  EXPECT_TRUE(std::isnan(atof("-NAN")));
}

}  // namespace
}  // namespace dunax
