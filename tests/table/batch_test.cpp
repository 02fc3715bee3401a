#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "console/keys.h"
#include "propagation/attenuation.h"
#include "propagation/smooth-earth.h"
#include "row/row.h"
#include "support/batch-run.h"
#include "support/session.h"
#include "support/worked-rows.h"

namespace dunax {
namespace {

using testing::records_of;
using testing::run_batch_on;

constexpr char header[] = "mode,units,freq,effective,sigma,epsilon,distance,field,label\n";

// A row typed at the screen and given to the batch: the cells as typed, in
// the screen's order of the table's columns.
struct ScreenRow {
  const char* name;
  char mode;                                          // 'g' or 'e'
  char units;                                         // 'm' or 'k'
  const char *freq, *input, *sigma, *epsilon, *dist;  // input: the effective field (G) or the field (E)
};

void PrintTo(const ScreenRow& row, std::ostream* os) { *os << row.name; }

// The worked rows, and rows at the ends of every range, beyond the flat
// earth, and with results too small or too wide for their cells.
std::vector<ScreenRow> screen_rows() {
  std::vector<ScreenRow> rows;
  for (const testing::WorkedRow& w : testing::worked_rows)
    rows.push_back({w.name, w.calculation == testing::Calculation::field ? 'g' : 'e', w.miles ? 'm' : 'k', w.freq,
                    w.input, w.sigma, w.epsilon, w.dist});
  const ScreenRow ends[] = {
      {"LowestEverything", 'g', 'm', "0.5", "0.1", "0.1", "1", "0.1"},
      {"HighestEverything", 'g', 'm', "2", "5000", "5000", "100", "1000"},
      {"ShortestKm", 'g', 'k', "1.5", "300", "12", "15", ".160934"},
      {"LongestKmTinyField", 'g', 'k', "2", "0.1", "0.1", "1", "1609.34"},
      {"EffectiveNearest", 'e', 'm', "0.5", "50000", "5000", "80", "0.1"},
      {"EffectiveTooWideForItsCell", 'e', 'k', "2", "50000", "0.1", "1", "1609.34"},
      {"EffectiveSmallest", 'e', 'k', "1", "0.00001", "30", "15", "1"},
      {"BeyondOnLand", 'e', 'm', "1.6", "0.05", "2", "15", "250"},
  };
  rows.insert(rows.end(), std::begin(ends), std::end(ends));
  return rows;
}

// What the screen prints between the result cell's bars, without blanks.
std::string screen_result(const ScreenRow& row) {
  testing::Session s;
  s.device.type(std::string(1, row.mode) + row.units).type("batch\r");
  const bool g = row.mode == 'g';
  for (const char* cell : g ? std::vector{row.freq, row.input, row.sigma, row.epsilon, row.dist}
                            : std::vector{row.freq, row.sigma, row.epsilon, row.dist, row.input})
    s.device.type(cell).press(keys::enter);
  s.run();
  const std::string cell = g ? s.cells(10, 54, 65) : s.cells(10, 13, 21);
  const std::size_t first = cell.find_first_not_of(' ');
  return first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

// Half a unit of the last digit printed, in fixed or exponent form.
double half_last_digit(const std::string& printed) {
  const std::size_t e = printed.find('e');
  const std::string mantissa = printed.substr(0, e);
  const int exponent = e == std::string::npos ? 0 : std::atoi(printed.c_str() + e + 1);
  return testing::last_digit_unit(mantissa.c_str()) * std::pow(10.0, exponent) / 2;
}

std::string batch_line(const ScreenRow& row) {
  const bool g = row.mode == 'g';
  return std::string(1, row.mode) + ',' + row.units + ',' + row.freq + ',' + (g ? row.input : "") + ',' + row.sigma +
         ',' + row.epsilon + ',' + row.dist + ',' + (g ? "" : row.input) + ',' + row.name + '\n';
}

class SameDigits : public ::testing::TestWithParam<ScreenRow> {};

TEST_P(SameDigits, ScreenColumnIsWhatTheScreenPrints) {
  const ScreenRow& row = GetParam();
  const testing::BatchRun run = run_batch_on(header + batch_line(row));
  ASSERT_EQ(run.outcome.status, 0) << run.err;
  const auto records = records_of(run.out);
  ASSERT_EQ(records.size(), 1U);
  const std::string printed = screen_result(row);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(records[0].at("screen"), printed);
  // The computed column rounds to the printed digits.
  const double computed = std::strtod(records[0].at(row.mode == 'g' ? "field" : "effective").c_str(), nullptr);
  EXPECT_NEAR(computed, std::strtod(printed.c_str(), nullptr), half_last_digit(printed) + 5e-6 * computed);
}

INSTANTIATE_TEST_SUITE_P(Rows, SameDigits, ::testing::ValuesIn(screen_rows()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Batch, AllRowsInOneTableKeepTheirOrderAndTheirInputsAsRead) {
  std::string table = header;
  const std::vector<ScreenRow> rows = screen_rows();
  for (const ScreenRow& row : rows) table += batch_line(row);
  const testing::BatchRun run = run_batch_on(table);
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(run.err, "");
  const auto records = records_of(run.out);
  ASSERT_EQ(records.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(records[i].at("label"), rows[i].name);
    EXPECT_EQ(records[i].at("freq"), rows[i].freq);  // as read: ".160934" stays ".160934"
    EXPECT_EQ(records[i].at("distance"), rows[i].dist);
    EXPECT_EQ(records[i].at("error"), "");
  }
}

// Output fed back in gives the same output: the columns the batch writes
// are read and recomputed.
TEST(Batch, OutputFedBackGivesTheSameOutput) {
  const std::string table =
      std::string(header) + "G,M,1,190,8,15,60,,\"a \"\"quoted\"\", label\"\nD,K,1,306,8,15,,2,\n";
  for (const NumberStyle style : {NumberStyle::six_digits, NumberStyle::full_precision}) {
    const testing::BatchRun first = run_batch_on(table, style);
    const testing::BatchRun again = run_batch_on(first.out, style);
    EXPECT_EQ(again.outcome.status, 0) << again.err;
    EXPECT_EQ(again.out, first.out);
  }
}

// Every column that a row computes, for one row checked by hand against the
// propagation library.
TEST(Batch, AuditColumns) {
  const auto r = records_of(run_batch_on(std::string(header) + "g,m,1,190,8,15,60,,\n").out).at(0);
  EXPECT_EQ(r.at("mode"), "g");
  EXPECT_EQ(r.at("screen"), "0.3037");
  EXPECT_EQ(r.at("beyond"), "1");
  EXPECT_EQ(r.at("flat_earth_distance"), "49.7097");
  const PathParameters path = path_parameters(1, 8, 15, 60, kdist_english);
  const double a = *flat_earth(path.p, path.b);
  const double w = SmoothEarthPath(1, 8, 15).attenuation(60, kdist_english);
  const auto near = [](const std::string& text, double v) {
    EXPECT_NEAR(std::strtod(text.c_str(), nullptr), v, 5e-6 * std::abs(v));
  };
  near(r.at("p"), path.p);
  near(r.at("b"), path.b);
  near(r.at("attenuation"), a);
  near(r.at("field"), a * 190 / 60);
  near(r.at("field_dbuv"), 20 * std::log10(a * 190 / 60) + 60);
  near(r.at("smooth"), w * 190 / 60);
  near(r.at("smooth_dbuv"), 20 * std::log10(w * 190 / 60) + 60);
  near(r.at("excess_db"), 20 * std::log10(a / w));
}

// A D row's distances, flat and smooth: the wanted field comes back there.
struct ContourRow {
  const char* name;
  const char* line;  // units,freq,effective,sigma,epsilon,field
};

const ContourRow contour_rows[] = {
    {"HalfMillivoltLand", "M,1,190,8,15,0.5"},       {"TwoMillivoltsKm", "K,1,306,8,15,2"},
    {"TenMillivoltsNear", "M,1.6,190,4,15,10"},      {"SeaFarOut", "K,0.54,300,5000,80,0.5"},
    {"PoorGroundTopOfBand", "M,2,5000,0.5,4,0.001"}, {"DryFarOut", "K,0.6,1000,1,5,0.001"},
};

class Contours : public ::testing::TestWithParam<ContourRow> {};

// The distance is found to the last double: the field crosses the wanted
// value between it and a neighbouring double, and is nearer to it there.
template <typename Field>
void expect_found_to_the_last_double(const Field& field_at, double wanted, double found) {
  const auto g = [&](double dist) { return std::log(*field_at(dist) / wanted); };
  bool crossed = g(found) == 0;
  for (const double neighbour : {std::nextafter(found, 0.0), std::nextafter(found, HUGE_VAL)})
    crossed = crossed || (g(found) * g(neighbour) <= 0 && std::abs(g(found)) <= std::abs(g(neighbour)));
  EXPECT_TRUE(crossed) << "at " << found << ", where the field is " << *field_at(found) << " for " << wanted;
}

TEST_P(Contours, FieldAtTheDistanceFoundIsTheWantedField) {
  const std::string table = std::string("mode,units,freq,effective,sigma,epsilon,field\nD,") + GetParam().line + "\n";
  const testing::BatchRun run = run_batch_on(table, NumberStyle::full_precision);
  ASSERT_EQ(run.outcome.status, 0) << run.err;
  const auto r = records_of(run.out).at(0);
  const auto number = [&](const char* column) { return std::strtod(r.at(column).c_str(), nullptr); };
  const Unit unit = r.at("units") == "K" ? Unit::kilometres : Unit::miles;
  const RowInputs row{Mode::field, unit, number("freq"), number("effective"), number("sigma"), number("epsilon"), 0, 0};
  const double wanted = number("field");
  const double flat = *flat_earth_field(row, number("distance"), flat_earth);
  EXPECT_NEAR(flat / wanted, 1.0, 1e-9) << "at " << r.at("distance");
  expect_found_to_the_last_double([&](double dist) { return flat_earth_field(row, dist, flat_earth); }, wanted,
                                  number("distance"));
  ASSERT_NE(r.at("smooth"), "");
  const SmoothEarthPath path(row.freq, row.sigma, row.epsilon);
  EXPECT_NEAR(*smooth_earth_field(row, number("smooth"), path) / wanted, 1.0, 1e-9) << "at " << r.at("smooth");
  expect_found_to_the_last_double([&](double dist) { return smooth_earth_field(row, dist, path); }, wanted,
                                  number("smooth"));
  // The smooth earth loses more than the flat one, so its field falls to the value sooner.
  EXPECT_LE(number("smooth"), number("distance") * 1.001);
  EXPECT_EQ(r.at("beyond"), number("distance") > number("flat_earth_distance") ? "1" : "0");
  EXPECT_EQ(r.at("screen"), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, Contours, ::testing::ValuesIn(contour_rows),
                         [](const auto& row) { return std::string(row.param.name); });

// A field not reached within the distance range names the end it fails at.
TEST(Contours, FieldOutOfReachNamesTheEnd) {
  const testing::BatchRun run = run_batch_on(
      "mode,units,freq,effective,sigma,epsilon,field\n"
      "D,M,1,5000,5000,80,0.001\n"
      "D,K,1,0.1,0.1,1,50000\n");
  EXPECT_EQ(run.outcome.status, 1);
  EXPECT_EQ(run.err,
            "(standard input):2: the field is still above the wanted value at 1000 mi\n"
            "(standard input):3: the field is already below the wanted value at 0.160934 km\n");
  for (const auto& r : records_of(run.out)) {
    for (const char* column : {"distance", "p", "attenuation", "smooth", "beyond", "field_dbuv"})
      EXPECT_EQ(r.at(column), "") << column;
  }
}

// A 1 kW sea contour at 0.1 mV/m: the flat earth's field never falls that
// low within the range, the smooth earth's does at about 604 km. The row
// keeps the smooth earth's answer and names the flat earth's miss.
TEST(Contours, EachEarthKeepsItsAnswerAndTheOthersMissIsTheError) {
  const testing::BatchRun run = run_batch_on("mode,units,freq,effective,sigma,epsilon,field\nD,K,1,306,5000,80,0.1\n");
  EXPECT_EQ(run.outcome.status, batch_row_failed);
  const std::string miss = "over the flat earth the field is still above the wanted value at 1609.34 km";
  EXPECT_EQ(run.err, "(standard input):2: " + miss + "\n");
  const auto r = records_of(run.out).at(0);
  EXPECT_EQ(r.at("error"), miss);
  EXPECT_EQ(r.at("distance"), "");
  EXPECT_EQ(r.at("field_dbuv"), "");
  const double smooth = std::strtod(r.at("smooth").c_str(), nullptr);
  EXPECT_NEAR(smooth, 604.4, 0.5);
  const SmoothEarthPath path(1, 5000, 80);
  const RowInputs row{Mode::field, Unit::kilometres, 1, 306, 5000, 80, 0, 0};
  EXPECT_NEAR(*smooth_earth_field(row, smooth, path) / 0.1, 1.0, 1e-5);
  EXPECT_EQ(r.at("smooth_dbuv"), "40");
}

// A table that cannot be read as one, or rows that cannot be computed: the
// message names the line, and the good rows around a broken one come out as
// they would alone.
struct BrokenTable {
  const char* name;
  std::string rows;  // between a good row before and a good row after, under the header
  int status;
  std::string errors;
};

void PrintTo(const BrokenTable& t, std::ostream* os) { *os << t.name; }

const std::string good_before = "G,M,1,190,8,15,10,,before\n";
const std::string good_after = "E,K,1,,8,15,16,0.5,after\n";

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

std::string error_at(int line, const std::string& message) {
  return "(standard input):" + std::to_string(line) + ": " + message + "\n";
}

const BrokenTable broken_rows[] = {
    {"TooFewFields", "G,M,1,190\n", 1, error_at(3, "4 fields where the header has 9")},
    {"TooManyFields", "G,M,1,190,8,15,10,,x,y\n", 1, error_at(3, "10 fields where the header has 9")},
    {"TrailingGarbage", "G,M,1.5x,190,8,15,10,,\n", 1, error_at(3, "freq '1.5x' is not a number")},
    {"Blank", "G,M,1,190,8,15, ,,\n", 1, error_at(3, "distance ' ' is not a number")},
    {"Empty", "G,M,1,,8,15,10,,\n", 1, error_at(3, "effective '' is not a number")},
    {"NotANumber", "G,M,nan,190,8,15,10,,\n", 1, error_at(3, "freq 'nan' is not a number")},
    {"Infinity", "G,M,1,inf,8,15,10,,\n", 1, error_at(3, "effective 'inf' is not a number")},
    {"Overflow", "G,M,1,190,1e999,15,10,,\n", 1, error_at(3, "sigma '1e999' is not a number")},
    {"Hexadecimal", "G,M,1,190,8,0x10,10,,\n", 1, error_at(3, "epsilon '0x10' is not a number")},
    {"ExponentWithoutDigits", "G,M,1,190,8,15,1e,,\n", 1, error_at(3, "distance '1e' is not a number")},
    {"Zero", "G,M,0,190,8,15,10,,\n", 1, error_at(3, "freq 0 is out of range: 0.5 to 2 MHz")},
    {"Negative", "E,M,1,,8,15,10,-3,\n", 1, error_at(3, "field -3 is out of range: 1e-05 to 50000 mV/m")},
    {"VersionFrequency", "G,M,61379,190,8,15,10,,\n", 1, error_at(3, "freq 61379 is out of range: 0.5 to 2 MHz")},
    {"FarthestMile", "G,M,1,190,8,15,1000.1,,\n", 1, error_at(3, "distance 1000.1 is out of range: 0.1 to 1000 mi")},
    {"NearestKilometre", "G,K,1,190,8,15,0.16,,\n", 1,
     error_at(3, "distance 0.16 is out of range: 0.160934 to 1609.34 km")},
    {"DistanceRowTakesTheFieldsRange", "D,M,1,190,8,15,,50001,\n", 1,
     error_at(3, "field 50001 is out of range: 1e-05 to 50000 mV/m")},
    {"EffectiveOutOfRange", "D,K,1,5000.5,8,15,,1,\n", 1,
     error_at(3, "effective 5000.5 is out of range: 0.1 to 5000 mV/m at 1 km")},
    {"OutOfRangeAsWritten", "G,M,0.4999999,190,8,15,10,,\n", 1,
     error_at(3, "freq 0.4999999 is out of range: 0.5 to 2 MHz")},
    {"OutOfRangeByADigitBeyondSix", "G,K,1,190,8,15,1609.3401,,\n", 1,
     error_at(3, "distance 1609.3401 is out of range: 0.160934 to 1609.34 km")},
    {"UnderflowAsWritten", "G,M,1,190,8,15,1e-400,,\n", 1,
     error_at(3, "distance 1e-400 is out of range: 0.1 to 1000 mi")},
    {"UnknownMode", "X,M,1,190,8,15,10,,\n", 1, error_at(3, "mode 'X' is not G, E or D")},
    {"UnknownUnits", "G,mi,1,190,8,15,10,,\n", 1, error_at(3, "units 'mi' is not K or M")},
    {"ControlBytesShownSafely", "G,M,\x1b]2;x\x07,190,8,15,10,,\n", 1, error_at(3, "freq '?]2;x?' is not a number")},
    {"LongLine", "G,M,1,190,8,15,10,," + std::string(5000, 'x') + "\n", 1,
     error_at(3, "the line is longer than 4096 bytes")},
    {"QuotedLineBreaksCountAsLines", "G,M,1,190,8,15,10,,\"two\nlines\"\nG,M,3,190,8,15,10,,\n", 1,
     error_at(5, "freq 3 is out of range: 0.5 to 2 MHz")},
    {"AGoodRowBetweenIsNoError", "G,M,1,190,8,15,10,,\n", 0, ""},
    // A line break inside a long quoted label starts no row of its own.
    {"NoRowStartsInsideALongQuotedField",
     "G,M,1,190,8,15,10,,\"" + std::string(5000, 'x') + "\nG,K,1,100,8,15,99,,ok\"\n", 1,
     error_at(3, "lines 3 to 4 are one record, longer than 4096 bytes: the quote opened on line 3 closes on line 4")},
    // A quote left open takes in the lines up to the next quote, and says which.
    {"AQuoteClosedFarOnNamesTheLinesItTakes",
     "G,M,1,190,8,15,10,,\"Tower 5\n" + repeated("G,M,1,190,8,15,10,,ok\n", 300) + "G,M,1,190,8,15,10,,\"x\"\n", 1,
     error_at(3,
              "lines 3 to 304 are one record, longer than 4096 bytes: the quote opened on line 3 closes on line 304")},
    {"AStrayQuoteClosedSoonNamesTheLinesItTakes",
     "G,M,1,190,8,15,10,,\"Tower 5\nG,M,1,190,8,15,10,,ok\nG,M,1,190,8,15,10,\"x\",y\n", 1,
     error_at(3, "10 fields where the header has 9 (lines 3 to 5: the quote opened on line 3 closes on line 5)")},
    {"CrCrLfIsOneLineEnd", "G,M,1,190,8,15,10,,\r\r\nG,M,3,190,8,15,10,,\r\r\n", 1,
     error_at(4, "freq 3 is out of range: 0.5 to 2 MHz")},
};

class BrokenRows : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(BrokenRows, MessageNamesTheLineAndTheGoodRowsAreUnchanged) {
  const BrokenTable& t = GetParam();
  const testing::BatchRun run = run_batch_on(header + good_before + t.rows + good_after);
  EXPECT_EQ(run.outcome.status, t.status);
  EXPECT_EQ(run.err, t.errors);
  const auto alone = records_of(run_batch_on(header + good_before + good_after).out);
  const auto records = records_of(run.out);
  ASSERT_GE(records.size(), 3U);
  EXPECT_EQ(records.front(), alone.front());
  EXPECT_EQ(records.back(), alone.back());
  const auto broken = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.at("error") != ""; });
  ASSERT_EQ(broken == records.end(), t.status == 0);
  if (t.status != 0) {
    // A failed row's results are empty, never 0.
    for (const char* column : {"screen", "field_dbuv", "smooth_dbuv", "p", "b", "attenuation", "flat_earth_distance",
                               "beyond", "smooth", "excess_db"})
      EXPECT_EQ(broken->at(column), "") << column;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, BrokenRows, ::testing::ValuesIn(broken_rows),
                         [](const auto& table) { return std::string(table.param.name); });

// A table that cannot be read at all: the usage status, no rows.
struct UnreadableTable {
  const char* name;
  std::string text;
  std::string error;
};

void PrintTo(const UnreadableTable& t, std::ostream* os) { *os << t.name; }

const UnreadableTable unreadable_tables[] = {
    {"NoHeader", "", "(standard input):1: no header"},
    {"BlankLinesOnly", "\n\r\n\n", "(standard input):1: no header"},
    {"RepeatedColumn", "mode,units,freq,FREQ,sigma,epsilon,distance\n",
     "(standard input):1: the column freq is repeated"},
    {"MissingColumn", "\nmode,units,freq,effective,epsilon,distance\nG,M,1,190,15,10\n",
     "(standard input):2: no column sigma"},
};

class Unreadable : public ::testing::TestWithParam<UnreadableTable> {};

TEST_P(Unreadable, IsAUsageErrorWithNoRows) {
  const testing::BatchRun run = run_batch_on(GetParam().text);
  EXPECT_EQ(run.outcome.status, batch_usage_error);
  EXPECT_EQ(run.err, GetParam().error + "\n");
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Tables, Unreadable, ::testing::ValuesIn(unreadable_tables),
                         [](const auto& table) { return std::string(table.param.name); });

// What spreadsheets and Python's csv module write: a byte-order mark, CRLF,
// blank lines, quoted fields with commas, quotes and line breaks, columns in
// any order and case, the log's own columns, no line end at the end.
TEST(Batch, ReadsWhatSpreadsheetsWrite) {
  const std::string table =
      "\xEF\xBB\xBFLabel,Distance,MODE,Units,freq,Effective,sigma,epsilon,pass,row\r\n"
      "\r\n"
      "\"a, \"\"b\"\"\r\nc\",10,G,M,1,190,8,15,1,1\r\n"
      "\n"
      "plain,10,g,m,1,190,8,15,,";
  const testing::BatchRun run = run_batch_on(table);
  EXPECT_EQ(run.outcome.status, 0) << run.err;
  const auto records = records_of(run.out);
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[0].at("label"), "a, \"b\"\r\nc");
  EXPECT_EQ(records[1].at("label"), "plain");
  for (const auto& r : records) EXPECT_EQ(r.at("screen"), "10.7007");
}

// A quote that the input ends in: one failed row that names the lines it
// took in, never "the line is too long", never a quiet loss.
TEST(Batch, AQuoteNeverClosedNamesTheLinesItTakesIn) {
  for (const int rows_after : {3, 200}) {
    std::string table = std::string(header) + good_before + "G,M,1,190,8,15,10,,\"Tower 5\n";
    for (int i = 0; i < rows_after; ++i) table += good_after;
    const testing::BatchRun run = run_batch_on(table);
    EXPECT_EQ(run.outcome.status, 1);
    EXPECT_EQ(run.err, error_at(3, "the quote opened on line 3 is never closed: it takes in lines 4 to " +
                                       std::to_string(3 + rows_after)));
    EXPECT_EQ(records_of(run.out).size(), 2U);
  }
  const testing::BatchRun alone = run_batch_on(std::string(header) + "G,M,1,190,8,15,10,,\"Tower 5");
  EXPECT_EQ(alone.err, error_at(2, "the quote opened on line 2 is never closed"));
}

// A read that fails ends the table as a file error, never as its end: the
// rows before it, whole, and the one it cut short dropped.
TEST(Batch, AReadErrorIsAFileErrorNotTheEnd) {
  struct FailingSource : testing::TextSource {
    using TextSource::TextSource;
    std::size_t read(char* buffer, std::size_t size) override {
      const std::size_t got = TextSource::read(buffer, size);
      if (got == 0) failed = EIO;
      return got;
    }
    int read_error() const override { return failed; }
    int failed = 0;
  };
  const std::string table = std::string(header) + good_before + good_before + "G,M,1,190";
  for (const std::string& text : {table, std::string("mode,units")}) {
    const SourceOpener open = [&](const std::string&, std::string&) -> std::unique_ptr<ByteSource> {
      return std::make_unique<FailingSource>(text);
    };
    testing::TextSink out, errors;
    const BatchOutcome outcome = run_batch({}, {}, open, out, errors);
    EXPECT_EQ(outcome.status, batch_usage_error);
    if (text == table) {
      EXPECT_EQ(errors.text, "(standard input): read error: Input/output error (after line 3)\n");
      EXPECT_EQ(records_of(out.text).size(), 2U);
    } else {
      EXPECT_EQ(errors.text, "(standard input): read error: Input/output error\n");
      EXPECT_EQ(out.text, "");
    }
  }
}

// LibreOffice and Excel save a header with empty cells at its end: they are
// no columns, and the rows' empty cells under them are no fields.
TEST(Batch, ASpreadsheetsEmptyHeaderCellsAtTheEndAreNoColumns) {
  const testing::BatchRun run = run_batch_on(
      "mode,units,freq,effective,sigma,epsilon,distance,label,,\r\n"
      "G,M,1,190,8,15,10,a,,\r\n"
      "G,M,1,190,8,15,10,b\r\n"
      "G,M,1,190,8,15,10,c,x,\r\n");
  EXPECT_EQ(run.outcome.status, 1);
  EXPECT_EQ(run.err, error_at(4, "the cell 'x' of field 9 has no column name"));
  const auto records = records_of(run.out);
  ASSERT_EQ(records.size(), 3U);
  EXPECT_EQ(records[0].at("screen"), "10.7007");
  EXPECT_EQ(records[1].at("label"), "b");
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), record_header(false));
}

// A column of the user's own (a site, a note) is carried through to the
// output after DUNAX's own, with one warning that names the nearest known
// column when the name looks like a slip.
TEST(Batch, AColumnOfTheUsersOwnIsCarriedThrough) {
  const testing::BatchRun run = run_batch_on(
      "mode,units,freq,effective,sigma,epsilon,distance,Site,sigme\n"
      "G,M,1,190,8,15,10,\"Hill, north\",x\n"
      "G,M,1,190,8,15,10,south,\n");
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(run.err,
            "(standard input):1: unknown column 'Site' carried through\n"
            "(standard input):1: unknown column 'sigme' carried through; did you mean 'sigma'?\n");
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), record_header(false) + ",Site,sigme");
  const auto records = records_of(run.out);
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[0].at("Site"), "Hill, north");
  EXPECT_EQ(records[0].at("sigme"), "x");
  EXPECT_EQ(records[1].at("Site"), "south");
  EXPECT_EQ(records[0].at("screen"), "10.7007");
}

// A row that cannot be read echoes its cells as valid text: control bytes
// and invalid UTF-8 as "?", valid UTF-8 kept; a good row's label as it is.
TEST(Batch, ABadRowsCellsAreWrittenAsValidText) {
  const std::string bad = std::string("G,M,1x,190,8,15,10,,H\xC3\xB6he ") + '\0' + "\x1b[2J\xFF\xC3\xE2\x82\n";
  const testing::BatchRun run = run_batch_on(header + bad + "G,M,1,190,8,15,10,,\"tab\there\"\n");
  EXPECT_EQ(run.outcome.status, 1);
  const auto records = records_of(run.out);
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[0].at("label"), "H\xC3\xB6he ??[2J????");  // each byte of a bad sequence
  EXPECT_EQ(records[0].at("freq"), "1x");
  EXPECT_EQ(records[1].at("label"), "tab\there");
}

TEST(Batch, AnUnopenedFileIsAUsageErrorAndTheOthersStillCount) {
  const std::string table = std::string(header) + good_before;
  const testing::BatchRun run = run_batch_on({{"a.csv", table}, {"b.csv", table}}, {"a.csv", "gone.csv", "b.csv"});
  EXPECT_EQ(run.outcome.status, batch_usage_error);
  EXPECT_EQ(run.err, "dunax: 'gone.csv': No such file or directory\n");
  EXPECT_EQ(records_of(run.out).size(), 2U);  // under one header
}

// Bytes of every value, seeded: each line is an error of its own or a row,
// never a crash, and the output stays a table of whole records.
TEST(Batch, GarbageGivesErrorsNotCrashes) {
  std::srand(12345);
  std::string table = header;
  for (int i = 0; i < 20000; ++i) {
    const int r = std::rand() % 8;
    table += r == 0 ? '\n' : r == 1 ? ',' : r == 2 ? '"' : static_cast<char>(std::rand() % 256);
  }
  const testing::BatchRun run = run_batch_on(table);
  EXPECT_EQ(run.outcome.status, batch_row_failed);
  for (const auto& r : records_of(run.out)) EXPECT_EQ(r.size(), column_names.size());
}

// A path is made once for a frequency and ground and then reused, while the
// cache keeps at most its capacity of them.
TEST(SmoothPathCache, ReusesAPathAndHoldsABoundedNumber) {
  SmoothPathCache cache;
  const SmoothEarthPath& first = cache.path(1, 8, 15);
  EXPECT_EQ(&cache.path(1, 8, 15), &first);
  EXPECT_EQ(first.attenuation(10, kdist_english), SmoothEarthPath(1, 8, 15).attenuation(10, kdist_english));
  for (std::size_t i = 1; i < SmoothPathCache::capacity; ++i) cache.path(1, 8, 15 + static_cast<double>(i));
  EXPECT_EQ(&cache.path(1, 8, 15), &first);  // still held
  const double expected = first.attenuation(10, kdist_english);
  const SmoothEarthPath& newest = cache.path(1, 8, 99);  // one more: the oldest gives way to it
  EXPECT_EQ(&newest, &first);
  const SmoothEarthPath& again = cache.path(1, 8, 15);  // made anew
  EXPECT_NE(&again, &first);
  EXPECT_EQ(again.attenuation(10, kdist_english), expected);
}

// A closed output stops the batch at once.
TEST(Batch, StopsWhenTheOutputFails) {
  struct ClosedSink : ByteSink {
    int writes = 0;
    bool write(std::string_view) override {
      ++writes;
      return false;
    }
  } closed;
  testing::TextSink errors;
  std::string table = header;
  for (int i = 0; i < 5000; ++i) table += good_before;
  const SourceOpener open = [&](const std::string&, std::string&) -> std::unique_ptr<ByteSource> {
    return std::make_unique<testing::TextSource>(table, 65536);
  };
  const BatchOutcome outcome = run_batch({}, {}, open, closed, errors);
  EXPECT_TRUE(outcome.output_failed);
  EXPECT_EQ(closed.writes, 1);
  EXPECT_EQ(errors.text, "");
}

}  // namespace
}  // namespace dunax
