#include "numbers/number-reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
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
    READ_AS_LITERAL(72927700900931384e2),  // 17 digits: through an integer double, it would round twice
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

// However long the digits, the exponent keeps its whole weight: a text of a
// million digits is shifted back by an exponent of a million, and one past
// the range either way still saturates, up to exponents beyond any long.
TEST(Atof, AnyExponentAgainstAnyLengthOfDigits) {
  const std::string zeros(1000000, '0');
  const std::string tiny_one = "0." + zeros + "1e";  // 10^-1000001 before its exponent
  const std::string huge_one = "1" + zeros + "e-";   // 10^1000000 before its exponent
  const std::pair<std::string, double> long_texts[] = {
      {tiny_one + "1000001", 1.0},
      {tiny_one + "1000309", 1e308},
      {tiny_one + "1000310", huge},
      {tiny_one + "99999999999999999999999", huge},
      {"-" + tiny_one + "1000310", -huge},
      {huge_one + "1000000", 1.0},
      {huge_one + "1000323", 1e-323},
      {huge_one + "1000324", 0.0},
      {huge_one + "99999999999999999999999", 0.0},
      {"1e" + zeros + "5", 1e5},
      {"1e-" + zeros + "5", 1e-5},
  };
  for (const auto& [text, value] : long_texts) {
    const double got = atof(text.c_str());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(value))
        << text.substr(0, 12) << "..." << text.substr(text.size() - 30) << " gives " << got;
  }
}

#ifdef __GLIBC__
// The C library's strtod reads decimal texts correctly rounded: the reader
// gives its value, bit for bit, with the largest double for an overflow.
// The texts: up to 19 digits at exponents in and around the fast path (one
// digit past its bound rounds twice), any double written with up to 17
// digits, the exact midpoints between neighbouring doubles and the texts
// just below and above them, and long fields of up to 5,000 digits.
TEST(Atof, AgreesWithTheCLibraryOnRandomTexts) {
  std::mt19937_64 random(20270105);
  const auto below = [&](std::uint64_t n) { return random() % n; };
  const auto digits = [&](std::size_t n) {
    std::string d(n, '0');
    for (char& c : d) c = static_cast<char>('0' + below(10));
    if (below(2) == 0) d[0] = static_cast<char>('1' + below(9));
    return d;
  };
  const auto any_double = [&] {
    std::uint64_t bits = random() & ~(std::uint64_t{0x7ff} << 52);
    bits |= below(0x7ff) << 52;
    return std::bit_cast<double>(bits);
  };
  // Digits with a point somewhere in them or none, and an exponent.
  const auto written = [&](std::string d, long exponent) {
    if (below(3) != 0) d.insert(below(d.size() + 1), ".");
    const char* e = below(2) == 0 ? "e" : "E";
    return (below(4) == 0 ? "-" : "") + d + (below(8) == 0 && exponent == 0 ? "" : e + std::to_string(exponent));
  };
  const auto text = [&](int kind) -> std::string {
    char buffer[1200];
    switch (kind) {
      case 0: return written(digits(1 + below(19)), static_cast<long>(below(61)) - 30);
      case 1: return written(digits(1 + below(17)), static_cast<long>(below(700)) - 350);
      case 2: {
        const double v = any_double();
        std::snprintf(buffer, sizeof buffer, "%.*e", static_cast<int>(below(17)), v);
        return buffer;
      }
      case 3: {  // 800 digits hold every midpoint exactly
        const double v = std::fabs(any_double());
        if (v == std::numeric_limits<double>::max()) return "1";
        const long double midpoint = (static_cast<long double>(v) + std::nextafter(v, HUGE_VAL)) / 2;
        std::snprintf(buffer, sizeof buffer, "%.800Le", midpoint);
        std::string t = buffer;
        const std::size_t e = t.find('e');
        std::string mantissa = t.substr(0, e);
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        const std::string power = t.substr(e);
        switch (below(3)) {
          case 0: return mantissa + power;
          case 1: return mantissa + std::string(below(900), '0') + "1" + power;
          default: return mantissa.substr(0, mantissa.size() - 1 - below(3)) + power;
        }
      }
      default: {
        const std::size_t n = 100 + below(4900);
        return written(digits(n), static_cast<long>(below(2 * n + 1400)) - static_cast<long>(n) - 700);
      }
    }
  };
  static_assert(std::numeric_limits<long double>::digits >= 64, "a midpoint needs 54 bits and more range");
  constexpr int kinds[20] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4};
  for (int i = 0; i < 200000; ++i) {
    const std::string t = text(kinds[i % 20]);
    const double want = std::strtod(t.c_str(), nullptr);
    const double expected = std::isinf(want) ? std::copysign(huge, want) : want;
    const double got = atof(t.c_str());
    ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
        << '"' << t << "\" gives " << std::hexfloat << got << ", strtod " << want;
  }
}
#endif

TEST(Atof, NanAfterASign) {
  EXPECT_TRUE(std::isnan(atof("+NAN")));
  EXPECT_TRUE(std::isnan(atof("-NAN")));
}

}  // namespace
}  // namespace dunax
