#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "propagation/attenuation.h"
#include "propagation/path.h"
#include "support/session.h"
#include "table/row-curves.h"

namespace dunax {
namespace {

// A row typed into the table on a device that asks for its plot.
struct PlottedRow {
  const char* name;
  Mode mode;
  Unit unit;
  // The cells in the order they are asked for.
  std::vector<std::string> cells;
  double freq, input, sigma, epsilon, dist;  // input: the effective field (G) or the field (E)
};

void PrintTo(const PlottedRow& row, std::ostream* os) { *os << row.name; }

// clang-format off
const PlottedRow plotted_rows[] = {
    {"FieldMiles", Mode::field, Unit::miles, {"1", "190", "8", "15", "10"}, 1, 190, 8, 15, 10},
    {"FieldBeyondFlatEarth", Mode::field, Unit::miles, {"1", "190", "8", "15", "60"}, 1, 190, 8, 15, 60},
    {"FieldKilometresSea", Mode::field, Unit::kilometres, {"0.5", "300", "5000", "80", "400"}, 0.5, 300, 5000, 80, 400},
    {"FieldShortestKm", Mode::field, Unit::kilometres, {"2", "100", "0.1", "1", ".160934"}, 2, 100, 0.1, 1, 0.160934},
    {"FieldLongestMiles", Mode::field, Unit::miles, {"1.5", "5000", "30", "15", "1000"}, 1.5, 5000, 30, 15, 1000},
    {"EffectiveMiles", Mode::effective, Unit::miles, {"1", "8", "15", "10", "0.5"}, 1, 0.5, 8, 15, 10},
    {"EffectiveKilometresDry", Mode::effective, Unit::kilometres, {"0.8", "2", "10", "123.4", "0.1"}, 0.8, 0.1, 2, 10, 123.4},
    {"EffectiveLongestKm", Mode::effective, Unit::kilometres, {"1", "4", "10", "1609.34", "0.001"}, 1, 0.001, 4, 10, 1609.34},
};
// clang-format on

// The row's result worked out here from the propagation library, as a row
// works it: the field (G) or the effective field (E).
double result_of(const PlottedRow& row) {
  const PathParameters path = path_parameters(row.freq, row.sigma, row.epsilon, row.dist, kdist(row.unit));
  const double a = flat_earth(path.p, path.b).value();
  return (row.mode == Mode::field ? field_from_effective(a, row.input, row.dist)
                                  : effective_from_field(a, row.input, row.dist))
      .value();
}

RowPlot plot_of(const PlottedRow& row, bool asked = true) {
  testing::Session s;
  s.device.plots_rows = asked;
  s.device.type(row.mode == Mode::field ? "g" : "e").type(row.unit == Unit::miles ? "m" : "k").type("plot\r");
  for (const std::string& cell : row.cells) s.device.type(cell).press(keys::enter);
  s.run();
  EXPECT_EQ(s.device.row_plots().size(), asked ? 1U : 0U);
  return s.device.row_plots().empty() ? RowPlot{} : s.device.row_plots().front();
}

class RowCurves : public ::testing::TestWithParam<PlottedRow> {};

// The plotted point is the printed result, and it lies on the flat-earth
// curve exactly as the row computed it.
TEST_P(RowCurves, RowPointIsTheRowsResult) {
  const PlottedRow& row = GetParam();
  const RowPlot plot = plot_of(row);
  ASSERT_LT(plot.row_sample, plot.distances.size());
  EXPECT_EQ(plot.distances[plot.row_sample], row.dist);
  EXPECT_EQ(plot.distance, row.dist);
  EXPECT_EQ(plot.finds_effective_field, row.mode == Mode::effective);
  EXPECT_STREQ(plot.unit, row.unit == Unit::miles ? "mi" : "km");
  EXPECT_EQ(plot.flat_earth_distance, flat_earth_distance(row.freq, kdist(row.unit)));
  const double result = result_of(row);
  if (row.mode == Mode::field) {
    EXPECT_EQ(plot.field, result);
    EXPECT_EQ(plot.effective_field, row.input);
    EXPECT_EQ(plot.flat_earth_field[plot.row_sample], result);
  } else {
    EXPECT_EQ(plot.effective_field, result);
    EXPECT_EQ(plot.field, row.input);
    // The effective field found gives back the wanted field, to rounding.
    EXPECT_NEAR(plot.flat_earth_field[plot.row_sample], row.input, 1e-14 * row.input);
  }
}

TEST_P(RowCurves, CurvesSpanTheDistancesARowTakes) {
  const PlottedRow& row = GetParam();
  const RowPlot plot = plot_of(row);
  const bool km = row.unit == Unit::kilometres;
  ASSERT_GE(plot.distances.size(), static_cast<std::size_t>(row_curve_samples));
  EXPECT_EQ(plot.distances.front(), km ? 0.160934 : 0.1);
  EXPECT_EQ(plot.distances.back(), km ? 1609.34 : 1000.0);
  EXPECT_EQ(plot.flat_earth_field.size(), plot.distances.size());
  EXPECT_EQ(plot.smooth_earth_field.size(), plot.distances.size());
  for (std::size_t i = 1; i < plot.distances.size(); ++i) EXPECT_LT(plot.distances[i - 1], plot.distances[i]) << i;
}

// The smooth-earth field falls all the way out, and within the first
// kilometre it is the flat earth's within 0.01 dB.
TEST_P(RowCurves, SmoothEarthFieldNeverRises) {
  const RowPlot plot = plot_of(GetParam());
  const double km_per_unit = std::string(plot.unit) == "mi" ? kdist_english : kdist_metric;
  for (std::size_t i = 0; i < plot.distances.size(); ++i) {
    const double smooth = plot.smooth_earth_field[i], flat = plot.flat_earth_field[i];
    ASSERT_GT(smooth, 0.0) << "at " << plot.distances[i];
    if (i > 0) {
      EXPECT_LE(smooth, plot.smooth_earth_field[i - 1]) << "at " << plot.distances[i];
    }
    const double km = plot.distances[i] * km_per_unit;
    if (km <= 1.0) {
      EXPECT_NEAR(20 * std::log10(flat / smooth), 0.0, 0.01) << "at " << km << " km";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RowCurves, ::testing::ValuesIn(plotted_rows),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RowCurvesOffered, OnlyToADeviceThatAsks) { plot_of(plotted_rows[0], false); }

// A program that plots nothing (the terminal's, the Windows console's)
// offers nothing even to a device that asks.
TEST(RowCurvesOffered, NoneWithoutAPlotter) {
  ScriptedDevice device;
  device.plots_rows = true;
  device.type("gmplot\r");
  for (const char* cell : {"1", "190", "8", "15", "10"}) device.type(cell).press(keys::enter);
  Console console(device);
  run_dunax(flat_earth);
  EXPECT_EQ(console.screen().row_text(10).substr(52, 13), "|    10.7007 ");
  EXPECT_TRUE(device.row_plots().empty());
}

std::optional<double> no_result(double, double) { return std::nullopt; }

TEST(RowCurvesOffered, RowWithoutResultHasNoCurves) {
  testing::Session s;
  s.device.plots_rows = true;
  s.device.type("gmplot\r");
  for (const char* cell : {"1", "190", "8", "15", "10"}) s.device.type(cell).press(keys::enter);
  s.run(no_result);
  ASSERT_EQ(s.device.row_plots().size(), 1U);
  EXPECT_TRUE(s.device.row_plots().front().distances.empty());
}

}  // namespace
}  // namespace dunax
