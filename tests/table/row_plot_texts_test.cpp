// The numbers a row's plot writes out are the table's, digit for digit:
// ties, which a rounding of its own would take the other way, and a result
// too wide for its cell included.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "console/keys.h"
#include "numbers/number-format.h"
#include "propagation/attenuation.h"
#include "records/row-record.h"
#include "support/session.h"
#include "table/row-curves.h"
#include "table/table-layout.h"

namespace dunax {
namespace {

struct TypedRow {
  const char* name;
  const char* mode_and_unit;
  std::vector<std::string> cells;  // in the order they are asked for
};

void PrintTo(const TypedRow& row, std::ostream* os) { *os << row.name; }

// clang-format off
const TypedRow typed_rows[] = {
    // 1.0625, 190.125, 0.125, 1.125 and 10.0625 lie halfway between two
    // printed values: the table rounds each to the even one.
    {"FieldTies", "gk", {"1.0625", "190.125", "0.125", "1.125", "10.0625"}},
    {"EffectiveTies", "em", {"1.0625", "0.125", "1.125", "10.0625", "0.03125"}},
    {"EffectiveTooWideForItsCell", "ek", {"2", "0.1", "1", "1609.34", "50000"}},
};
// clang-format on

// The cells of a table row as printed, without their bars, blanks and the
// flat-earth marker.
std::vector<std::string> printed_cells(const std::string& row) {
  const int bars[] = {freq_column, eff_fld_column, sigma_column, epsilon_column, dist_column, field_column, 66};
  std::vector<std::string> cells;
  for (int i = 0; i + 1 < static_cast<int>(std::size(bars)); ++i) {
    std::string cell = row.substr(bars[i], bars[i + 1] - bars[i] - 1);
    std::erase_if(cell, [](char c) { return c == ' ' || c == '*'; });
    cells.push_back(cell);
  }
  return cells;
}

class RowPlotTexts : public ::testing::TestWithParam<TypedRow> {};

TEST_P(RowPlotTexts, AreTheTablesCells) {
  const TypedRow& row = GetParam();
  testing::Session s;
  s.device.plots_rows = true;
  s.device.type(row.mode_and_unit).type("texts\r");
  for (const std::string& cell : row.cells) s.device.type(cell).press(keys::enter);
  s.run();
  ASSERT_EQ(s.device.row_plots().size(), 1U);
  const RowPlot::Texts& t = s.device.row_plots().front().texts;
  const std::vector<std::string> cells = printed_cells(s.row(first_line));
  EXPECT_EQ((std::vector<std::string>{t.freq, t.effective_field, t.sigma, t.epsilon, t.distance, t.field}), cells)
      << s.row(first_line);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowPlotTexts, ::testing::ValuesIn(typed_rows),
                         [](const auto& row) { return std::string(row.param.name); });

// The smooth earth's answers stand off the flat earth's by the excess
// written beside them: its field falls short by it, and the effective field
// it needs is as much larger.
TEST(RowPlotSmoothEarthTexts, DifferByTheExcess) {
  testing::Session s;
  s.device.plots_rows = true;
  s.device.type("gktexts\r");
  for (const char* cell : {"1", "190", "8", "15", "300"}) s.device.type(cell).press(keys::enter);
  s.run();
  ASSERT_EQ(s.device.row_plots().size(), 1U);
  const RowPlot::Texts& t = s.device.row_plots().front().texts;
  const double excess = std::stod(t.excess);
  EXPECT_EQ(t.excess.front(), '+');
  EXPECT_GT(excess, 1.0) << "300 km out the smooth earth falls well short";
  // Each text is rounded: to 0.05 dB, and to half its last digit of a value near 0.1 mV/m (0.04 dB).
  EXPECT_NEAR(20 * std::log10(std::stod(t.field) / std::stod(t.smooth_earth_field)), excess, 0.1);
  EXPECT_NEAR(20 * std::log10(std::stod(t.smooth_effective_field) / std::stod(t.effective_field)), excess, 0.06);
}

// The plot's smooth-earth answers are the record's, from the same doubles:
// its excess and (mode E) its smooth effective field print as the record's
// excess_db and smooth, and (mode G) its smooth field at the row's distance
// is the record's smooth. Random rows across the cells' ranges.
TEST(RowPlotSmoothEarthTexts, AreTheRecordsSmoothAndExcess) {
  std::mt19937 random(33);
  const auto within = [&](const CellRule& cell) {
    std::uniform_real_distribution<double> exponent(std::log(cell.low), std::log(cell.high));
    return std::exp(exponent(random));
  };
  SmoothPathCache paths;
  int compared = 0;
  for (int i = 0; i < 160; ++i) {
    const Mode mode = i % 2 == 0 ? Mode::field : Mode::effective;
    const Unit unit = i % 4 < 2 ? Unit::miles : Unit::kilometres;
    const RowInputs in{mode,
                       unit,
                       within(freq_cell),
                       within(eff_fld_cell),
                       within(sigma_cell),
                       within(epsilon_cell),
                       within(dist_cell(unit)),
                       within(field_cell)};
    const ComputedRow row{in, compute_row(in, flat_earth)};
    const SolvedRow record = solve_row(in, flat_earth, paths);
    if (!row.result.value || !record.excess_db) continue;
    ++compared;
    const RowPlot plot = row_curves(row, flat_earth);
    EXPECT_EQ(plot.texts.excess, formatted("%+.1f", *record.excess_db)) << "row " << i;
    if (mode == Mode::effective)
      EXPECT_EQ(plot.texts.smooth_effective_field, result_text(result_cell(Mode::effective), *record.smooth))
          << "row " << i;
    else
      EXPECT_EQ(plot.smooth_earth_field[plot.row_sample], *record.smooth) << "row " << i;
  }
  EXPECT_GT(compared, 120) << "most rows have both earths' fields";
}

}  // namespace
}  // namespace dunax
