/*
 * Runs run_fit on tables held as strings and checks its status, messages, output table and plot.
 * The output has summary lines that begin with # and a body that repeats the input rows with three
 * columns added, so summary_value() and body_lines() each read one part. Most tables hold the same
 * known field, of 8 mmho/m and 306 mV/m at 1 km, so the fit's values can be told in advance.
 */
#include "records/fit-run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "support/batch-run.h"

namespace dunax {
namespace {

using testing::TextSink;
using testing::TextSource;

struct FitRun {
  std::string out, err;
  FitOutcome outcome{};
};

// Each name is looked up in the map of tables; one that is not there acts as a file that does not
// exist. The sinks are local, so their texts are copied out after the run.
FitRun run_fit_on(const std::map<std::string, std::string>& tables, const std::vector<std::string>& names,
                  FitCommand command = {}) {
  const SourceOpener open = testing::opener_of(tables);
  TextSink out, err;
  FitRun run;
  run.outcome = run_fit(names, command, open, out, err);
  run.out = out.text;
  run.err = err.text;
  return run;
}

// The flat-earth field at 1 MHz over 8 mmho/m, 306 mV/m at 1 km, as the
// batch writes it (6 digits).
constexpr char eight_mmho[] =
    "2,138.681\n"
    "5,49.6278\n"
    "10,20.9308\n"
    "20,7.64932\n"
    "40,2.19728\n";

std::string summary_value(const std::string& out, const std::string& key) {
  const std::size_t at = out.find("# " + key + ": ");
  if (at == std::string::npos) return "(none)";
  // The 4 counts the "# " before the key and the ": " after it. The value ends at either line end
  // character, so output with CR LF reads the same.
  const std::size_t from = at + key.size() + 4;
  return out.substr(from, out.find_first_of("\r\n", from) - from);
}

// The header is element 0, so data row n is element n. Only the line feed is taken off: with CR LF
// each line would keep its CR.
std::vector<std::string> body_lines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with("#")) lines.push_back(line);
  return lines;
}

TEST(FitRun, TablesReadInTurnAsOneRadialTheirColumnsInTheFirstsOrder) {
  const std::map<std::string, std::string> tables{
      {"near.csv", std::string("label,distance,field,units,freq\n") + "A,2,138.681,K,1\nB,5,49.6278,K,1\n"},
      {"far.csv", std::string("freq,field,distance,label,units\n") + "1,20.9308,10,C,k\n1,7.64932,20,D,K\n"},
  };
  const FitRun run = run_fit_on(tables, {"near.csv", "far.csv"});
  EXPECT_EQ(run.outcome.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = body_lines(run.out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "label,distance,field,units,freq,fitted_field,residual_db,fitted");
  // The first row of far.csv, put into near.csv's column order. Its lower-case k is accepted as a
  // unit and written back as it was.
  EXPECT_TRUE(lines[3].starts_with("C,10,20.9308,k,1,20.93")) << lines[3];
  EXPECT_EQ(summary_value(run.out, "points_fitted"), "4");
  EXPECT_NEAR(std::stod(summary_value(run.out, "sigma")), 8, 0.01);
  EXPECT_NEAR(std::stod(summary_value(run.out, "effective")), 306, 0.1);
}

TEST(FitRun, AWeightCountsItsPointsResidual) {
  // The last row is left open so that each run can append its own weight. Its 9.0 mV/m at 30 km
  // lies well off the curve, which has already fallen to 7.65 at 20 km.
  const std::string table = std::string("distance,field,weight\n") + "2,138.681,1\n5,49.6278,1\n10,20.9308,1\n" +
                            "20,7.64932,1\n40,2.19728,1\n30,9.0,";
  FitCommand command;
  command.constants = {
      .units = "K", .freq = "1", .epsilon = std::nullopt, .sigma = std::nullopt, .effective = std::nullopt};
  const FitRun heavy = run_fit_on({{"r", table + "1\n"}}, {"r"}, command);
  const FitRun light = run_fit_on({{"r", table + "0.000001\n"}}, {"r"}, command);
  EXPECT_GT(std::abs(std::stod(summary_value(heavy.out, "sigma")) - 8), 1.0);
  EXPECT_NEAR(std::stod(summary_value(light.out, "sigma")), 8, 0.01);
  // A tiny weight takes away the point's pull on the fit, not its place in the count.
  EXPECT_EQ(summary_value(light.out, "points_fitted"), "6");
}

TEST(FitRun, LabelsComeBackAsTheyWereWithTheLineEndAsked) {
  FitCommand command;
  command.constants.units = "M";
  command.constants.freq = "1";
  command.line_end = "\r\n";
  const FitRun run = run_fit_on(
      {{"r", "label,distance,field\r\n\"Farm, north\",1.5,80\r\nB,3,30\r\nC,6,11\r\nD,12,3.6\r\n"}}, {"r"}, command);
  EXPECT_EQ(run.outcome.status, 0) << run.err;
  EXPECT_NE(run.out.find("\r\n\"Farm, north\",1.5,80,"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\n\n"), std::string::npos);
  // As many CRs as LFs: the summary lines must take the asked line end as well as the table.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), std::count(run.out.begin(), run.out.end(), '\r'));
  EXPECT_EQ(summary_value(run.out, "units"), "M");
  // The default range of 1 to 80 km, given in miles because the units are M: 80 / 1.609344 =
  // 49.7097.
  EXPECT_EQ(summary_value(run.out, "range"), "0.621371..49.7097");
}

TEST(FitRun, ARowItCannotUseIsNamedAndWrittenWithoutAFit) {
  FitCommand command;
  command.constants.units = "K";
  command.constants.freq = "1";
  const FitRun run =
      run_fit_on({{"r", std::string("distance,field\n") + eight_mmho + "50,-2\n60,x\n"}}, {"r"}, command);
  EXPECT_EQ(run.outcome.status, batch_row_failed);
  EXPECT_EQ(run.err,
            "r:7: field -2 is not above 0 mV/m: a measured field is\n"
            "r:8: field 'x' is not a number\n");
  const std::vector<std::string> lines = body_lines(run.out);
  ASSERT_EQ(lines.size(), 8u);
  // The fitted field and the residual stay empty, and the fitted flag is 0.
  EXPECT_EQ(lines[6], "50,-2,,,0");
  EXPECT_EQ(summary_value(run.out, "points_fitted"), "5");
}

TEST(FitRun, AConstantGivenTwiceOrTheInputUnreadableLeavesNoOutput) {
  FitCommand command;
  command.constants.units = "K";
  command.constants.freq = "1";
  struct Case {
    std::map<std::string, std::string> tables;
    std::vector<std::string> names;
    std::string err;
  };
  // In the third case the first table is good and the second is refused, so output may start only
  // after all headers are accepted. Columns may change their order between tables, but not their
  // set: label is the one too many.
  const Case cases[] = {
      {{{"r", "distance,field,freq\n2,100,1\n"}}, {"r"}, "r:1: the column freq and the option --freq both give it\n"},
      {{}, {"gone.csv"}, "dunax: 'gone.csv': No such file or directory\n"},
      {{{"a", std::string("distance,field\n") + eight_mmho}, {"b", "field,distance,label\n1,2,x\n"}},
       {"a", "b"},
       "b:1: its columns are not those of the first table\n"},
      {{{"r", ""}}, {"r"}, "r:1: no header\n"},
  };
  for (const Case& c : cases) {
    const FitRun run = run_fit_on(c.tables, c.names, command);
    EXPECT_EQ(run.outcome.status, batch_usage_error) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

TEST(FitRun, ThePlotOnlyWhenAsked) {
  FitCommand command;
  command.constants.units = "K";
  command.constants.freq = "1";
  const std::map<std::string, std::string> tables{{"r", std::string("distance,field\n") + eight_mmho}};
  // The plot comes back in the outcome, apart from the table's output, and is empty unless asked
  // for.
  EXPECT_EQ(run_fit_on(tables, {"r"}, command).outcome.svg, "");
  command.plot = true;
  const std::string svg = run_fit_on(tables, {"r"}, command).outcome.svg;
  EXPECT_GT(std::count(svg.begin(), svg.end(), '\n'), 10);
  EXPECT_NE(svg.find(">dunax --fit r</text>"), std::string::npos);
}

}  // namespace
}  // namespace dunax
