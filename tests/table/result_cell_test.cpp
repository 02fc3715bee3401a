#include "row/result-cell.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "console/console.h"
#include "console/devices/scripted/scripted-device.h"
#include "table/analysis-row.h"

namespace dunax {
namespace {

// A cell of each width that the table's results have, at its left bar.
struct PlacedCell {
  ResultCell cell;
  int column;
};
constexpr PlacedCell eight{{"|%8.2f |", "|%8s |", 8}, 12};
constexpr PlacedCell ten{{"| %10.4f |  ", "| %10s |  ", 10}, 53};

struct Printed {
  const char* name;
  const PlacedCell* cell;
  double value;
  std::string text;  // the cell as printed, both bars included
};

void PrintTo(const Printed& p, std::ostream* os) { *os << p.name; }

class PrintResult : public ::testing::TestWithParam<Printed> {};

TEST_P(PrintResult, FixedWhenItFitsExponentWhenNot) {
  const Printed& p = GetParam();
  ScriptedDevice device;
  Console console(device);
  gotoxy(1, 10);
  print("%s", std::string(80, '#').c_str());
  print_result(p.cell->cell, p.cell->column, 10, p.value);
  const std::string row = console.screen().row_text(10);
  const int from = p.cell->column - 1;
  EXPECT_EQ(row.substr(from, p.text.size()), p.text);
  EXPECT_EQ(row.substr(from + p.text.size()), std::string(80 - from - p.text.size(), '#'))
      << "the cells to the right are untouched";
}

constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Values, PrintResult,
                         ::testing::Values(Printed{"SmallAsEver", &eight, 8.878, "|    8.88 |"},
                                           Printed{"WidestFixedForm", &eight, 99999.99, "|99999.99 |"},
                                           Printed{"RoundingUpWidens", &eight, 99999.996, "|1.00e+05 |"},
                                           Printed{"ElevenDigits", &eight, 33401530346.56, "|3.34e+10 |"},
                                           Printed{"ThreeDigitExponent", &eight, 1e300, "|1.0e+300 |"},
                                           Printed{"InfinityFits", &eight, inf, "|     inf |"},
                                           Printed{"FieldAsEver", &ten, 10.7, "|    10.7000 |  "},
                                           Printed{"FieldWidestFixedForm", &ten, 99999.9999, "| 99999.9999 |  "},
                                           Printed{"FieldTooWide", &ten, 156176.62, "| 1.5618e+05 |  "}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(PrintEmpty, BarsAroundBlanks) {
  ScriptedDevice device;
  Console console(device);
  print_empty(ten.cell, ten.column, 12);
  EXPECT_EQ(console.screen().row_text(12).substr(52, 16), "|            |  ");
}

}  // namespace
}  // namespace dunax
