// Numbers print with a decimal point whatever locale the user runs under.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "console/console.h"
#include "console/devices/scripted/scripted-device.h"
#include "numbers/number-format.h"
#include "numbers/number-reader.h"

namespace dunax {
namespace {

#ifdef _WIN32
// Windows has its own names for the locales with a decimal comma.
bool use_comma_locale() {
  for (const char* name : {"French_France.1252", "German_Germany.1252", "fr-FR"})
    if (std::setlocale(LC_ALL, name) != nullptr) return true;
  return false;
}
#else
// A comma locale, built into a private directory when the system has none.
bool use_comma_locale() {
  for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8"})
    if (std::setlocale(LC_ALL, name) != nullptr) return true;
  const std::string dir = ::testing::TempDir() + "dunax-locales";
  std::filesystem::create_directories(dir);
  const std::string make = "localedef -i fr_FR -f UTF-8 " + dir + "/fr_FR.UTF-8 >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) return false;
  setenv("LOCPATH", dir.c_str(), 1);
  return std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
}
#endif

TEST(Format, ThePrintedNumberAndTheReaderIgnoreACommaLocale) {
  if (!use_comma_locale()) GTEST_SKIP() << "no comma locale can be made on this machine";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5") << "the locale in force must really use a decimal comma";

  ScriptedDevice device;
  Console console(device);
  print("%6.3f|%8.2f", 1.0, 2.25);
  EXPECT_EQ(console.screen().row_text(1).substr(0, 15), " 1.000|    2.25");
  EXPECT_EQ(atof("2.25"), 2.25);
  std::setlocale(LC_ALL, "C");
}

TEST(Format, FixedFormatsRoundTiesToEvenAndWidenForBigValues) {
  ScriptedDevice device;
  Console console(device);
  print("%6.3f|%6.3f|%8.2f", 0.0625, 1.0005, 123456789.0);
  // 0.0625 is exact: a tie, to even; 1.0005 is stored a little below.
  EXPECT_EQ(console.screen().row_text(1).substr(0, 26), " 0.062| 1.000|123456789.00");
}

// The formatter's own cases, on every platform alike: the ones C99's printf
// settles and a runtime may get wrong (ties, carries, the smallest and largest
// doubles), and the fields the program's screens print.
TEST(Format, KnownCases) {
  constexpr double smallest = std::numeric_limits<double>::denorm_min();
  constexpr double largest = std::numeric_limits<double>::max();
  const struct {
    std::string got;
    const char* want;
  } cases[] = {
      {formatted("%.3f|%.3f|%.1f|%.0f|%.0f", 0.0625, 0.0635, 0.25, 0.5, 1.5), "0.062|0.064|0.2|0|2"},
      {formatted("%.2f|%.1f|%.0f|%.1f", 9.995, 99.96, 9.5, 0.96), "9.99|100.0|10|1.0"},
      {formatted("%9.3f |%10.4f|%6.3f|%8.2f|%7.2f", 12.5, 0.00004, 2.0, 50.125, -3.0),
       "   12.500 |    0.0000| 2.000|   50.12|  -3.00"},
      {formatted("%.4f|%.4f|%.0f|%f", -0.0, -0.00004, 1e22, 1.0 / 3),
       "-0.0000|-0.0000|10000000000000000000000|0.333333"},
      {formatted("%.3e|%.0e|%.2e|%e", 12345.678, 0.00096, 9.995e-7, 0.0), "1.235e+04|1e-03|9.99e-07|0.000000e+00"},
      {formatted("%.1e|%.2e|%.3e", 9.96, 1e100, smallest), "1.0e+01|1.00e+100|4.941e-324"},
      {formatted("%.0f", largest).substr(0, 20) + "/" + std::to_string(formatted("%.0f", largest).size()),
       "17976931348623157081/309"},
      {formatted("%02d/%02d/%04d|%5d|%-4d|%+d|% d|%.3d", 7, 31, 2026, -42, 7, 5, 5, 7),
       "07/31/2026|  -42|7   |+5| 5|007"},
      // the flags in any order; a plus overrules a blank and a minus a zero
      // (a run-time text: the compiler warns of the flags it ignores)
      {formatted(std::string("%+ d|% +d|%-+5d|%0-5d|% 05.1f|%+ e").c_str(), 5, 5, 5, 5, 2.5, 1.0),
       "+5|+5|+5   |5    | 02.5|+1.000000e+00"},
      {formatted("|%10s|%-6s|%.2s|%c%c|100%%", "abc", "ab", "xyz", 'O', 'K'), "|       abc|ab    |xy|OK|100%"},
      {formatted("%8.2f|%-8.1f|%08.2f|%+.1f|%*.*f", 1.0 / 0.0, 2.5, -1.5, 2.25, 7, 2, 3.14159),
       "     inf|2.5     |-0001.50|+2.2|   3.14"},
      {formatted("%5.1f|%.*e", std::nan(""), -1, 2.5), "  nan|2.500000e+00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

int format_into(char* out, std::size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = format_c_locale(out, size, format, args);
  va_end(args);
  return n;
}

TEST(Format, CutsTheTextToTheBufferAndCountsAllOfIt) {
  char small[6];
  EXPECT_EQ(format_into(small, sizeof small, "%s-%d", "abcd", 1234), 9);
  EXPECT_STREQ(small, "abcd-");
  EXPECT_EQ(format_into(small, sizeof small, "%.4f", 1e300), 306);  // 301 digits, the point, 4
  EXPECT_STREQ(small, "10000");
}

// A field the formatter does not know would take the wrong arguments for
// every field after it: it stops the program in every build. (Clang rejects
// these as literals at compile time: they are given here as run-time texts.)
TEST(FormatDeathTest, AConversionItDoesNotKnowStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const std::string format : {"%ld|%d", "%g", "%x", "%i", "%u", "%#f", "%lf", "%*5d", "%5", "100%"}) {
    SCOPED_TRACE(format);
    char out[64];
    EXPECT_FALSE(format_is_known(format.c_str()));
    EXPECT_DEATH(format_into(out, sizeof out, format.c_str(), 5L, 7), "a conversion the formatter does not know");
  }
}

#ifdef __GLIBC__
// The C library's printf rounds the exact value to nearest, ties to even: the
// formatter gives its text for every kind of double (subnormals, ties made
// of few bits, values near the cells' own) in every field the program uses
// and many more.
TEST(Format, AgreesWithTheCLibraryOnRandomDoubles) {
  std::mt19937_64 random(20261230);
  const auto any_double = [&] {
    switch (random() % 4) {
      case 0: {  // any bit pattern but infinity and NaN
        std::uint64_t bits = random() & ~(std::uint64_t{0x7ff} << 52);
        bits |= (random() % 0x7ff) << 52;
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
      }
      case 1:  // few bits: exact ties at some precision
        return std::ldexp(static_cast<double>(random() % 100000), -static_cast<int>(random() % 20));
      case 2:  // the cells' range, with their three or four decimals
        return std::round(std::ldexp(static_cast<double>(random() % (1u << 30)), -10) * 1000) / 1000 + 0.0005;
      default: return std::exp(std::uniform_real_distribution<double>(-30, 30)(random));
    }
  };
  const char* const fixed_fields[] = {"%9.3f", "%10.4f", "%6.3f", "%8.2f", "%7.2f"};
  for (int i = 0; i < 100000; ++i) {
    const double v = random() % 2 == 0 ? any_double() : -any_double();
    const int precision = static_cast<int>(random() % 25);
    char want[2048];
    for (const std::string& format : {std::string(fixed_fields[i % 5]), "%." + std::to_string(precision) + "f",
                                      "%." + std::to_string(precision) + "e", std::string("%.*e")}) {
      const std::string got = format == "%.*e" ? formatted("%.*e", i % 11, v) : formatted(format.c_str(), v);
      if (format == "%.*e")
        std::snprintf(want, sizeof want, "%.*e", i % 11, v);
      else
        std::snprintf(want, sizeof want, format.c_str(), v);
      if (std::strlen(want) >= format_buffer_size) continue;  // the formatter keeps the first 511
      ASSERT_EQ(got, want) << format << " of " << std::hexfloat << v;
    }
  }
}

// Every field the formatter reads, as the C library prints it: the flags in
// any order and number, widths and precisions written or taken as * (a
// negative one too), for each conversion.
TEST(Format, AgreesWithTheCLibraryOnRandomFields) {
  std::mt19937_64 random(20270105);
  const auto below = [&](unsigned n) { return static_cast<int>(random() % n); };
  const double doubles[] = {0.0, -0.0, 2.5, 0.0625, -1.5e-7, 123456.789, 9.995, 1e300, 1.0 / 0.0, std::nan("")};
  char want[1024];
  for (int i = 0; i < 200000; ++i) {
    std::string format = "%";
    for (int n = below(5); n > 0; --n) format += "-0+ "[below(4)];
    const bool width_star = below(4) == 0;
    format += width_star ? "*" : below(2) == 0 ? "" : std::to_string(below(30));
    const bool has_precision = below(3) != 0;
    const bool precision_star = has_precision && below(4) == 0;
    if (has_precision) format += precision_star ? ".*" : "." + std::to_string(below(20));
    const bool star = width_star || precision_star;
    const int width = below(61) - 30;
    const int precision = below(25) - 4;
    const char conversion = "dfesc"[below(5)];
    format += conversion;
    // the stars' values, then the value, as the format takes them
    const auto both = [&](auto value) {
      std::string got;
      if (width_star && precision_star) {
        got = formatted(format.c_str(), width, precision, value);
        std::snprintf(want, sizeof want, format.c_str(), width, precision, value);
      } else if (star) {
        const int n = width_star ? width : precision;
        got = formatted(format.c_str(), n, value);
        std::snprintf(want, sizeof want, format.c_str(), n, value);
      } else {
        got = formatted(format.c_str(), value);
        std::snprintf(want, sizeof want, format.c_str(), value);
      }
      return got;
    };
    std::string got;
    switch (conversion) {
      case 'd': got = both(static_cast<int>(random())); break;
      case 's': got = both("text"); break;
      case 'c': got = both(static_cast<int>('A' + below(26))); break;
      default: got = both(doubles[below(std::size(doubles))] * (below(2) == 0 ? 1 : 1e-3)); break;
    }
    ASSERT_EQ(got, want) << format << " width " << width << " precision " << precision;
  }
}
#endif

}  // namespace
}  // namespace dunax
