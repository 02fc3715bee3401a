#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "console/keys.h"
#include "support/screen-texts.h"
#include "support/session.h"
#include "support/worked-rows.h"

namespace dunax {
namespace {

using testing::border;
using testing::full_row;
using testing::message_line;
using testing::Session;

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
  if (row.calculation == testing::Calculation::field) return {row.freq, row.input, row.sigma, row.epsilon, row.dist};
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
        WorkedScreen{worked_row("PoorGroundTopOfBand"), " |  2.000  |  190.00 |    2.00 |   15.00 |   30.000 ", 53,
                     66}),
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

const Bound bounds[] = {
    {"FreqLow", "gm", {}, "0.5", true, 0},
    {"FreqHigh", "gm", {}, "2.0", true, 0},
    {"FreqBelow", "gm", {}, "0.49", false, 1},
    {"FreqAbove", "gm", {}, "2.01", false, 1},
    {"FreqVersion", "gm", {}, "61379", false, 0},
    {"FreqInfinite", "gm", {}, "+INF", false, 1},
    {"EffLow", "gm", {"1"}, "0.1", true, 0},
    {"EffHigh", "gm", {"1"}, "5000", true, 0},
    {"EffBelow", "gm", {"1"}, "0.09", false, 2},
    {"EffAbove", "gm", {"1"}, "5000.1", false, 2},
    {"SigmaLow", "gm", {"1", "190"}, "0.1", true, 0},
    {"SigmaHigh", "gm", {"1", "190"}, "5000", true, 0},
    {"SigmaBelow", "gm", {"1", "190"}, "0.09", false, 3},
    {"SigmaAbove", "gm", {"1", "190"}, "5001", false, 3},
    {"EpsilonLow", "gm", {"1", "190", "8"}, "1", true, 0},
    {"EpsilonHigh", "gm", {"1", "190", "8"}, "100", true, 0},
    {"EpsilonBelow", "gm", {"1", "190", "8"}, "0.9", false, 4},
    {"EpsilonAbove", "gm", {"1", "190", "8"}, "100.1", false, 4},
    {"MilesLow", "gm", g_miles_to_dist, "0.1", true, 0},
    {"MilesHigh", "gm", g_miles_to_dist, "1000", true, 0},
    {"MilesBelow", "gm", g_miles_to_dist, "0.09", false, 5},
    {"MilesAbove", "gm", g_miles_to_dist, "1000.1", false, 5},
    {"KmLow", "gk", g_miles_to_dist, "0.17", true, 0},
    // 0.1 mi with 1.60934 km to the mile; the statute mile would reject it.
    {"KmLowestBound", "gk", g_miles_to_dist, ".160934", true, 0},
    {"KmHigh", "gk", g_miles_to_dist, "1609", true, 0},
    {"KmBelow", "gk", g_miles_to_dist, "0.16", false, 5},
    {"KmAbove", "gk", g_miles_to_dist, "1610", false, 5},
    {"FieldLow", "em", e_to_field, "0.00001", true, 0},
    {"FieldHigh", "em", e_to_field, "50000", true, 0},
    {"FieldBelow", "em", e_to_field, "9e-6", false, 6},
    {"FieldAbove", "em", e_to_field, "50001", false, 6},
};

INSTANTIATE_TEST_SUITE_P(Ranges, Bounds, ::testing::ValuesIn(bounds),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(AnalysisRow, ARejectedValueLeavesTheRowAsItWasAndIsTypedAgain) {
  Session s = typed("gm", {"1", "190", "8", "150", "15", "10"});
  s.run();
  ASSERT_EQ(s.device.pauses().size(), 1u);
  EXPECT_EQ(s.device.pauses()[0].screen.row_text(10), full_row(message_line[4]));
  EXPECT_EQ(s.cells(10, 1, 52), " |  1.000  |  190.00 |    8.00 |   15.00 |   10.000 ");
  EXPECT_NEAR(number_in(s, 10, 53, 66), 10.70, 0.006);
}

struct RestartEntry {
  const char* name;
  std::vector<int> keys;
};

void PrintTo(const RestartEntry& e, std::ostream* os) { *os << e.name; }

// Each cell of a mode-G row, by the values typed before it.
struct CellBefore {
  const char* name;
  std::vector<std::string> before;
};

class Restart : public ::testing::TestWithParam<std::tuple<CellBefore, RestartEntry>> {};

TEST_P(Restart, AnEntryNotGreaterThanZeroStartsANewPassWithoutAMessage) {
  const auto& [cell, entry] = GetParam();
  Session s = typed("gm", cell.before);
  for (int k : entry.keys) s.device.press(k);
  s.run();
  EXPECT_EQ(s.row(5), full_row(testing::mode_prompt));
  EXPECT_EQ(s.device.bells(), 2);
  EXPECT_TRUE(s.device.pauses().empty());
}

const CellBefore cells_before[] = {
    {"Freq", {}},
    {"EffFld", {"1"}},
    {"Sigma", {"1", "190"}},
    {"Epsilon", {"1", "190", "8"}},
    {"Dist", {"1", "190", "8", "15"}},
};

const RestartEntry restart_entries[] = {
    {"EnterAlone", {keys::enter}},
    {"SmallS", {'s'}},
    {"CapitalS", {'S'}},
    {"SAfterADigit", {'1', 'S'}},
    {"LeadingBlank", {' ', '5', keys::enter}},
    {"Zero", {'0', keys::enter}},
    {"Negative", {'-', '3', keys::enter}},
    {"NoNumber", {'w', 'o', 'r', 'd', keys::enter}},
    {"MinusInfinity", {'-', 'I', 'N', 'F', keys::enter}},
    {"NotANumber", {'+', 'N', 'A', 'N', keys::enter}},
};

INSTANTIATE_TEST_SUITE_P(EveryCell, Restart,
                         ::testing::Combine(::testing::ValuesIn(cells_before), ::testing::ValuesIn(restart_entries)),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param).name) + "_" +
                                  std::get<1>(case_info.param).name;
                         });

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

// The path is measured in statute miles of 1.609344 km: at 1 MHz the
// flat-earth distance, 80 km, is 49.709695 mi, so 49.7097 mi lies beyond it
// (with the 1.60934 km of the distance range it would be 49.709819 mi).
TEST(AnalysisRow, MilesOfThePathAreStatuteMiles) {
  Session s = typed("gm", {"1", "190", "8", "15", "49.7097"});
  s.run();
  EXPECT_EQ(s.cells(10, 42, 53), "|   49.710*|");
  EXPECT_EQ(s.device.pauses().size(), 1u);
}

std::optional<double> no_result(double, double) { return std::nullopt; }

TEST(AnalysisRow, NoAttenuationGivesMessage7AndAnEmptyResultCell) {
  Session g = typed("gm", {"1", "190", "8", "15", "10"});
  g.run(no_result);
  ASSERT_EQ(g.device.pauses().size(), 1u);
  EXPECT_EQ(g.device.pauses()[0].screen.row_text(10), full_row(message_line[7]));
  EXPECT_EQ(g.cells(10, 53, 68), "|            |  ");
  EXPECT_EQ(g.row(11).substr(0, 66), border);
  EXPECT_EQ(g.screen.cursor_col(), 75);  // the after-row keys follow

  Session e = typed("em", {"1", "8", "15", "10", "0.5"});
  e.run(no_result);
  ASSERT_EQ(e.device.pauses().size(), 1u);
  EXPECT_EQ(e.cells(10, 12, 22), "|         |");
  EXPECT_EQ(e.cells(10, 53, 68), "|     0.5000 |  ");
}

// A result too wide for its cell's fixed form is printed in exponent form
// with as many digits as the cell holds, and the cell next to it keeps the
// input it shows.
TEST(AnalysisRow, AResultTooWideForItsCellPrintsInExponentForm) {
  struct Wide {
    std::vector<std::string> cells;
    std::string row;  // columns 1 to 68
  };
  for (const Wide& w : {
           Wide{{"2", "0.1", "100", "1000", "50000"},
                " |  2.000  |3.34e+10 |    0.10 |  100.00 | 1000.000*| 50000.0000 |  "},
           Wide{{"1.6", "2", "15", "400", "0.5"},
                " |  1.600  |1.56e+05 |    2.00 |   15.00 |  400.000*|     0.5000 |  "},
       }) {
    Session s = typed("em", w.cells);
    s.run();
    EXPECT_EQ(s.cells(10, 1, 68), w.row);
  }
}

TEST(AnalysisRow, DataEntryKeyBoxAndDateAtTheStartOfEveryRow) {
  Session s = typed("gm", {});
  s.device.set_date({2027, 1, 5});
  s.run();
  EXPECT_EQ(s.cells(4, 70, 79), "01/05/2027");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.cells(5 + i, 71, 79), testing::data_entry_box[i]);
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
