#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/session.h"
#include "support/worked-rows.h"

namespace dunax {
namespace {

using testing::full_row;
using testing::Session;

const std::string border = " +---------+---------+---------+---------+----------+------------+";

// Starts a table in the given mode ('g' or 'e') and units ('m' miles, 'k'
// kilometres), then types the cells, each ended by Enter.
Session typed(const char* mode_units, const std::vector<std::string>& cells) {
  Session s;
  s.device.type(mode_units).type("row test\r");
  for (const std::string& c : cells) s.device.type(c).press(keys::enter);
  return s;
}

// The number printed in the cell between columns from and to.
double number_in(const Session& s, int row, int from, int to) {
  return std::strtod(s.cells(row, from, to).c_str() + 1, nullptr);
}

// A worked row as the screen shows it.
struct WorkedScreen {
  const testing::WorkedRow& row;
  std::string printed;  // columns 1 to 52 as printed, marker included
  int result_from, result_to;
};

void PrintTo(const WorkedScreen& w, std::ostream* os) { *os << w.row.name; }

// The keys that choose the row's calculation and units, and its cells in the
// order they are asked for.
std::string mode_units(const testing::WorkedRow& row) {
  return std::string(row.calculation == testing::Calculation::field ? "g" : "e") + (row.miles ? "m" : "k");
}

std::vector<std::string> cells_of(const testing::WorkedRow& row) {
  if (row.calculation == testing::Calculation::field)
    return {row.freq, row.input, row.sigma, row.epsilon, row.dist};
  return {row.freq, row.sigma, row.epsilon, row.dist, row.input};
}

class Worked : public ::testing::TestWithParam<WorkedScreen> {};

TEST_P(Worked, RowPrintsAsWorked) {
  const WorkedScreen& w = GetParam();
  Session s = typed(mode_units(w.row).c_str(), cells_of(w.row));
  s.run();
  EXPECT_EQ(s.cells(10, 1, 52), w.printed);
  // The printed result, rounded to its own decimals, reads as the worked one.
  const std::string cell = s.cells(10, w.result_from, w.result_to);
  const std::size_t from = cell.find_first_of("0123456789");
  const std::string printed = cell.substr(from, cell.find_first_not_of("0123456789.", from) - from);
  EXPECT_TRUE(testing::reads_as(std::strtod(printed.c_str(), nullptr), w.row.result,
                                testing::last_digit_unit(printed.c_str()) / 2.0))
      << cell;
  EXPECT_EQ(s.row(11).substr(0, 66), border);
  EXPECT_EQ(s.cells(10, 71, 79), "+--[ ]--+");
  EXPECT_EQ(s.device.pauses().size(), w.row.beyond ? 1u : 0u);
  EXPECT_EQ(s.device.bells(), w.row.beyond ? 2 : 1);
  if (w.row.beyond) {
    EXPECT_EQ(s.device.pauses()[0].screen.row_text(10),
              full_row("* DATA ERROR:   THE DISTANCE EXCEEDS THE FLAT EARTH DISTANCE   *"));
  }
}

using testing::worked_row;

INSTANTIATE_TEST_SUITE_P(
    Rows, Worked,
    ::testing::Values(
        WorkedScreen{worked_row("FieldEnglish"), " |  1.000  |  190.00 |    8.00 |   15.00 |   10.000 ", 53, 66},
        WorkedScreen{worked_row("FieldMetric"), " |  1.000  |  306.00 |    8.00 |   15.00 |   16.093 ", 53, 66},
        WorkedScreen{worked_row("EffectiveEnglish"), " |  1.000  |    8.88 |    8.00 |   15.00 |   10.000 ", 12, 22},
        WorkedScreen{worked_row("BeyondFlatEarth"), " |  1.000  |  190.00 |    8.00 |   15.00 |   60.000*", 53, 66},
        WorkedScreen{worked_row("DielectricOne"), " |  1.000  |  190.00 |    8.00 |    1.00 |   10.000 ", 53, 66},
        WorkedScreen{worked_row("SeaWater"), " |  0.500  |  190.00 | 5000.00 |   80.00 |  100.000*", 53, 66},
        WorkedScreen{worked_row("PoorGroundTopOfBand"), " |  2.000  |  190.00 |    2.00 |   15.00 |   30.000 ", 53, 66}),
    [](const auto& case_info) { return std::string(case_info.param.row.name); });

TEST(AnalysisRow, ModeEPrintsTheFieldStrengthItWasGiven) {
  Session s = typed("em", {"1", "8", "15", "10", "0.5"});
  s.run();
  EXPECT_EQ(s.cells(10, 53, 68), "|     0.5000 |  ");
}

struct Bound {
  const char* name;
  const char* mode_units;
  std::vector<std::string> before;  // the cells accepted before the one tested
  std::string value;
  bool accepted;
  int message;
};

// Every message line, by number, as the row shows it.
const char* const message_line[] = {
    "* DATA ERROR: DUNAX  last update: 9/10/91 *",
    "* DATA ERROR: ENTER the FREQuency -- .5 mHz and 2.0 mHz. *",
    "* DATA ERROR: ENTER the EFFECTIVE RADIATED FIELD -- 0.1 to 5000 mv/m@(mi/km). *",
    "* DATA ERROR: ENTER the ground CONDUCTIVITY -- 0.1 to 5000 mmho/ms. *",
    "* DATA ERROR: ENTER the DIELECTRIC CONSTANT -- 1.0 to 100.0. *",
    "* DATA ERROR: ENTER the DISTANCE -- from .1mi/.16km to 1000mi/1609km. *",
    "* DATA ERROR: ENTER the FIELD STRENGTH to find EFFECTIVE RADIATED FIELD. *",
};

void PrintTo(const Bound& b, std::ostream* os) { *os << b.name; }

class Bounds : public ::testing::TestWithParam<Bound> {};

TEST_P(Bounds, AcceptedAtTheBoundRejectedJustPast) {
  const Bound& b = GetParam();
  std::vector<std::string> cells = b.before;
  cells.push_back(b.value);
  Session s = typed(b.mode_units, cells);
  s.run();
  if (b.accepted) {
    // A distance may still be beyond the flat earth: that notice is no rejection.
    for (const auto& pause : s.device.pauses())
      EXPECT_EQ(pause.screen.row_text(10).find("* DATA ERROR: ENTER"), std::string::npos) << b.value;
    EXPECT_GT(s.screen.cursor_col(), 4 + 10 * static_cast<int>(b.before.size())) << "the next cell is typed";
    return;
  }
  ASSERT_EQ(s.device.pauses().size(), 1u);
  EXPECT_EQ(s.device.pauses()[0].screen.row_text(10), full_row(message_line[b.message]));
  // The cell is asked for again, wiped.
  const int column = s.screen.cursor_col() - 2;
  EXPECT_EQ(s.cells(10, column, column + 9), "|         ");
  EXPECT_EQ(s.screen.cursor_row(), 10);
  EXPECT_EQ(s.device.bells(), 2);
}

const std::vector<std::string> g_miles_to_dist = {"1", "190", "8", "15"};
const std::vector<std::string> e_to_field = {"1", "8", "15", "10"};

INSTANTIATE_TEST_SUITE_P(
    Ranges, Bounds,
    ::testing::Values(
        Bound{"FreqLow", "gm", {}, "0.5", true, 0}, Bound{"FreqHigh", "gm", {}, "2.0", true, 0},
        Bound{"FreqBelow", "gm", {}, "0.49", false, 1}, Bound{"FreqAbove", "gm", {}, "2.01", false, 1},
        Bound{"FreqVersion", "gm", {}, "61379", false, 0},
        Bound{"FreqInfinite", "gm", {}, "+INF", false, 1},
        Bound{"EffLow", "gm", {"1"}, "0.1", true, 0}, Bound{"EffHigh", "gm", {"1"}, "5000", true, 0},
        Bound{"EffBelow", "gm", {"1"}, "0.09", false, 2}, Bound{"EffAbove", "gm", {"1"}, "5000.1", false, 2},
        Bound{"SigmaLow", "gm", {"1", "190"}, "0.1", true, 0}, Bound{"SigmaHigh", "gm", {"1", "190"}, "5000", true, 0},
        Bound{"SigmaBelow", "gm", {"1", "190"}, "0.09", false, 3},
        Bound{"SigmaAbove", "gm", {"1", "190"}, "5001", false, 3},
        Bound{"EpsilonLow", "gm", {"1", "190", "8"}, "1", true, 0},
        Bound{"EpsilonHigh", "gm", {"1", "190", "8"}, "100", true, 0},
        Bound{"EpsilonBelow", "gm", {"1", "190", "8"}, "0.9", false, 4},
        Bound{"EpsilonAbove", "gm", {"1", "190", "8"}, "100.1", false, 4},
        Bound{"MilesLow", "gm", g_miles_to_dist, "0.1", true, 0},
        Bound{"MilesHigh", "gm", g_miles_to_dist, "1000", true, 0},
        Bound{"MilesBelow", "gm", g_miles_to_dist, "0.09", false, 5},
        Bound{"MilesAbove", "gm", g_miles_to_dist, "1000.1", false, 5},
        Bound{"KmLow", "gk", g_miles_to_dist, "0.17", true, 0},
        Bound{"KmHigh", "gk", g_miles_to_dist, "1609", true, 0},
        Bound{"KmBelow", "gk", g_miles_to_dist, "0.16", false, 5},
        Bound{"KmAbove", "gk", g_miles_to_dist, "1610", false, 5},
        Bound{"FieldLow", "em", e_to_field, "0.00001", true, 0},
        Bound{"FieldHigh", "em", e_to_field, "50000", true, 0},
        Bound{"FieldBelow", "em", e_to_field, "9e-6", false, 6},
        Bound{"FieldAbove", "em", e_to_field, "50001", false, 6}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(AnalysisRow, ARejectedValueLeavesTheRowAsItWasAndIsTypedAgain) {
  Session s = typed("gm", {"1", "190", "8", "150", "15", "10"});
  s.run();
  ASSERT_EQ(s.device.pauses().size(), 1u);
  EXPECT_EQ(s.device.pauses()[0].screen.row_text(10), full_row(message_line[4]));
  EXPECT_EQ(s.cells(10, 1, 52), " |  1.000  |  190.00 |    8.00 |   15.00 |   10.000 ");
  EXPECT_NEAR(number_in(s, 10, 53, 66), 10.70, 0.006);
}

TEST(AnalysisRow, EveryRestartEntryStartsANewPass) {
  const std::vector<std::vector<int>> entries = {
      {keys::enter}, {'s'}, {'S'}, {'1', 'S'}, {' ', '5', keys::enter}, {'0', keys::enter},
      {'-', '3', keys::enter}, {'w', 'o', 'r', 'd', keys::enter}, {'-', 'I', 'N', 'F', keys::enter},
      {'+', 'N', 'A', 'N', keys::enter}};
  for (int cell = 0; cell < 5; ++cell)
    for (const auto& entry : entries) {
      Session s;
      s.device.type("gmx\r");
      const char* before[] = {"1", "190", "8", "15", "10"};
      for (int i = 0; i < cell; ++i) s.device.type(before[i]).press(keys::enter);
      for (int k : entry) s.device.press(k);
      s.run();
      EXPECT_EQ(s.row(5).substr(0, 20), " Find <G>round-wave ") << "cell " << cell << " entry " << entry[0];
      EXPECT_EQ(s.device.bells(), 2);
      EXPECT_TRUE(s.device.pauses().empty());
    }
}

TEST(AnalysisRow, ADistanceEqualToTheFlatEarthDistanceIsNotBeyondIt) {
  // 80 km at 1 MHz, exactly.
  Session s = typed("gk", {"1", "306", "8", "15", "80"});
  s.run();
  EXPECT_EQ(s.cells(10, 42, 53), "|   80.000 |");
  EXPECT_TRUE(s.device.pauses().empty());

  Session past = typed("gk", {"1", "306", "8", "15", "80.001"});
  past.run();
  EXPECT_EQ(past.cells(10, 42, 53), "|   80.001*|");
  EXPECT_EQ(past.device.pauses().size(), 1u);
}

double no_result(double, double) { return 0.0; }

TEST(AnalysisRow, NoAttenuationGivesMessage7AndAnEmptyResultCell) {
  Session g = typed("gm", {"1", "190", "8", "15", "10"});
  g.run(no_result);
  ASSERT_EQ(g.device.pauses().size(), 1u);
  EXPECT_EQ(g.device.pauses()[0].screen.row_text(10),
            full_row("* DATA ERROR:   CALCULATION OF NUMERICAL DISTANCE (P) DID NOT CONVERGE!!!  *"));
  EXPECT_EQ(g.cells(10, 53, 68), "|            |  ");
  EXPECT_EQ(g.row(11).substr(0, 66), border);
  EXPECT_EQ(g.screen.cursor_col(), 75);  // the after-row keys follow

  Session e = typed("em", {"1", "8", "15", "10", "0.5"});
  e.run(no_result);
  ASSERT_EQ(e.device.pauses().size(), 1u);
  EXPECT_EQ(e.cells(10, 12, 22), "|         |");
  EXPECT_EQ(e.cells(10, 53, 68), "|     0.5000 |  ");
}

TEST(AnalysisRow, AWideResultRunsIntoTheNextCell) {
  Session s = typed("em", {"2", "0.1", "15", "1000", "50000"});
  s.run();
  const std::string cell = s.cells(10, 12, 32);
  EXPECT_EQ(cell[0], '|');
  EXPECT_GT(number_in(s, 10, 12, 32), 99999.0);
  EXPECT_EQ(cell.find(" |"), cell.find_first_of(' ', cell.find('.')));
}

TEST(AnalysisRow, DataEntryKeyBoxAndDateAtTheStartOfEveryRow) {
  Session s = typed("gm", {});
  s.device.set_date({2027, 1, 5});
  s.run();
  EXPECT_EQ(s.cells(4, 70, 79), "01/05/2027");
  EXPECT_EQ(s.cells(5, 71, 79), "+ ENTER +");
  EXPECT_EQ(s.cells(6, 71, 79), "|<DATA> |");
  EXPECT_EQ(s.cells(7, 71, 79), "|r<S>trt|");
  EXPECT_EQ(s.cells(8, 71, 79), "|<H>elp |");
  EXPECT_EQ(s.cells(9, 71, 79), "+-------+");
}

TEST(AnalysisRow, TheDateIsReadAfreshForEveryRow) {
  Session s = typed("gm", {"1", "190", "8", "15", "10"});
  s.device.on_read = [&](const Screen& screen) {
    if (screen.cursor_col() == 75) s.device.set_date({2027, 1, 6});  // midnight passes after the row
  };
  s.device.press(keys::enter);
  s.run();
  EXPECT_EQ(s.cells(4, 70, 79), "01/06/2027");
}

TEST(AnalysisRow, HelpDuringACellKeepsWhatWasTyped) {
  Session s = typed("gm", {});
  s.device.type("1.").press('h').press(keys::esc).type("5");
  s.run();
  EXPECT_EQ(s.cells(10, 2, 8), "| 1.5  ");
  EXPECT_EQ(s.screen.cursor_col(), 7);
  EXPECT_TRUE(s.screen.cursor_visible());
}

TEST(AnalysisRow, TheUpArrowInACellNeverOpensHelp) {
  Session s = typed("gm", {});
  s.device.type("1").extended(keys::up).extended(keys::pgdn).type("2");
  s.run();
  EXPECT_EQ(s.cells(10, 2, 7), "| 12  ");
  EXPECT_EQ(s.row(25), full_row(""));
}

}  // namespace
}  // namespace dunax
