// Numbers print with a decimal point whatever locale the user runs under.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/devices/scripted/scripted-device.h"
#include "console/number-reader.h"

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

}  // namespace
}  // namespace dunax
