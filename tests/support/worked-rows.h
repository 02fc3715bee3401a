// The worked table rows, shared by the test of the row arithmetic and the
// test of the row on screen: the cells as typed and the values known for
// each, every value to the digits it is known to (the last digit may differ
// by one).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dunax::testing {

enum class Calculation { field, effective };

struct WorkedRow {
  const char* name;
  Calculation calculation;
  bool miles;  // English units, else metric
  // The cells as typed; input is the effective radiated field when finding
  // the field strength, and the field strength when finding the effective
  // radiated field.
  const char* freq;
  const char* input;
  const char* sigma;
  const char* epsilon;
  const char* dist;
  bool beyond;  // beyond the flat-earth distance
  // The values known for the row; nullptr where none is known.
  const char* too_far;
  const char* wavelen;
  const char* xx;
  const char* b1;
  const char* b2;
  const char* p;
  const char* b;
  const char* a;
  const char* result;  // the field strength, or the effective radiated field
};

inline void PrintTo(const WorkedRow& row, std::ostream* os) { *os << row.name; }

// clang-format off
inline constexpr WorkedRow worked_rows[] = {
    {"FieldEnglish", Calculation::field, true, "1", "190", "8", "15", "10", false,
     "49.71", "0.2997", "143.78", "0.09706", "0.10395", "1.1661", "0.11083", "0.5632", "10.70"},
    {"FieldMetric", Calculation::field, false, "1", "306", "8", "15", "16.0934", false,
     "80.00", nullptr, nullptr, nullptr, nullptr, "1.1661", "0.11083", "0.5632", "10.71"},
    {"EffectiveEnglish", Calculation::effective, true, "1", "0.5", "8", "15", "10", false,
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0.5632", "8.878"},
    // At small phase just above p = 5: the exact attenuation and field, which
    // the series gives (0.09591 and 0.3037).
    {"BeyondFlatEarth", Calculation::field, true, "1", "190", "8", "15", "60", true,
     "49.71", nullptr, nullptr, nullptr, nullptr, "6.997", nullptr, "0.09592", "0.3038"},
    // b1 is exactly 0 here, checked on its own.
    {"DielectricOne", Calculation::field, true, "1", "190", "8", "1", "10", false,
     nullptr, nullptr, nullptr, nullptr, nullptr, "1.1732", "0.013909", "0.6048", "11.49"},
    {"SeaWater", Calculation::field, true, "0.5", "190", "5000", "80", "100", true,
     "62.63", nullptr, nullptr, nullptr, nullptr, "0.004693", nullptr, "0.99796", "1.896"},
    {"PoorGroundTopOfBand", Calculation::field, true, "2", "190", "2", "15", "30", false,
     "39.45", nullptr, nullptr, nullptr, nullptr, "42.08", "0.72918", "0.012204", "0.0773"},
};
// clang-format on

// The worked row of that name.
inline const WorkedRow& worked_row(std::string_view name) {
  for (const WorkedRow& row : worked_rows) {
    if (row.name == name) return row;
  }
  throw std::invalid_argument("no worked row " + std::string(name));
}

// One unit of the last digit written, e.g. 0.01 for "49.71".
inline double last_digit_unit(const char* given) {
  const char* point = std::strchr(given, '.');
  const int decimals = point ? static_cast<int>(std::strlen(point + 1)) : 0;
  return std::pow(10.0, -decimals);
}

// Whether actual reads as given, e.g. "49.71": within one unit of its last
// digit, widened by `rounding` where actual was itself printed rounded (half a
// unit of its own last digit).
inline ::testing::AssertionResult reads_as(double actual, const char* given, double rounding = 0.0) {
  const double expected = std::strtod(given, nullptr);
  if (std::fabs(actual - expected) <= last_digit_unit(given) * (1.0 + 1e-9) + rounding) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " does not read as " << given;
}

}  // namespace dunax::testing
