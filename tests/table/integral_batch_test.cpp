// Batch rows over several grounds with --integral: the integral equation's
// quantity beside Millington's, which keeps the row's own columns; D's first
// falling crossing and every crossing; one section the homogeneous field;
// no columns without the option; the output fed back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "propagation/integral-equation.h"
#include "propagation/smooth-earth.h"
#include "records/integral-columns.h"
#include "support/batch-run.h"

namespace dunax {
namespace {

using testing::number;
using testing::records_of;
using testing::run_batch_with;
using testing::split;

using testing::land_sea_land;
using testing::land_sea_land_text;
constexpr const char* header = testing::mixed_header;
constexpr BatchOptions integral_options{NumberStyle::full_precision, "\n", true};

std::vector<std::map<std::string, std::string>> records(const std::string& table, bool integral = true) {
  const testing::BatchRun run = run_batch_with(header + table, {NumberStyle::full_precision, "\n", integral});
  EXPECT_EQ(run.err, "");
  return records_of(run.out);
}

double decibels(double ratio) { return 20 * std::log10(ratio); }

// G and E over both earths: the equation's quantity and field, the row's own
// columns Millington's as without the option, the D columns empty.
TEST(IntegralRows, GiveTheEquationsQuantityBesideMillingtons) {
  for (const char* earth : {"smooth", "flat"}) {
    SCOPED_TRACE(earth);
    const std::string sections = std::string(land_sea_land_text) + "," + earth + ",";
    const auto with = records("G,K,1,100,147,," + sections + "\nE,K,1,,147,0.05," + sections + "\n");
    const auto without = records("G,K,1,100,147,," + sections + "\n", false);
    ASSERT_EQ(with.size(), 2U);
    const IntegralEquationPath path{1.0, land_sea_land, std::string(earth) == "flat" ? Earth::flat : Earth::smooth,
                                    147.0};
    const double a = path.attenuation(147.0);
    EXPECT_NEAR(number(with[0], "integral") / (100 * a / 147), 1.0, 1e-9);
    EXPECT_NEAR(number(with[0], "integral_dbuv"), 20 * std::log10(100 * a / 147) + 60, 1e-7);
    EXPECT_NEAR(number(with[1], "integral") / (0.05 * 147 / a), 1.0, 1e-9);
    EXPECT_NEAR(number(with[1], "integral_dbuv"), 20 * std::log10(0.05) + 60, 1e-9);
    EXPECT_EQ(with[0].at("field"), without[0].at("field"));
    // Some 3 dB below Millington's at 147 km.
    EXPECT_LT(decibels(number(with[0], "integral") / number(with[0], "field")), -3.0);
    for (const auto& r : with)
      for (const char* column : {"integral_distance", "integral_crossings"}) EXPECT_EQ(r.at(column), "") << column;
  }
}

// Over the sea past 40 km of land the equation's field rises again too: the
// coverage ends, starts again and ends for good, each crossing at the field.
TEST(IntegralRows, DistanceRowsReportEveryCrossing) {
  const auto r = records(std::string("D,K,1,100,,0.237,") + land_sea_land_text + ",,\n").at(0);
  const IntegralEquationPath path{1.0, land_sea_land, Earth::smooth, distance_range(Unit::kilometres).longest};
  std::string directions;
  for (const std::string& c : split(r.at("integral_crossings"), ';')) {
    directions += c.back();
    const double km = std::strtod(c.c_str(), nullptr);
    EXPECT_NEAR(path.attenuation(km) * 100 / km / 0.237, 1.0, 1e-9) << c;
  }
  EXPECT_EQ(directions, "-+-");
  EXPECT_EQ(r.at("integral_distance") + "-", split(r.at("integral_crossings"), ';').front());
  EXPECT_LT(number(r, "integral_distance"), 40);
  for (const char* column : {"integral", "integral_dbuv"}) EXPECT_EQ(r.at(column), "") << column;
}

// One section is one ground: the equation's field is the smooth earth's own,
// within 0.001 dB, near (by the small-distance form) and far (the series).
TEST(IntegralRows, OneSectionIsTheHomogeneousField) {
  const auto rows = records("G,K,1,100,20,,*:8:15,,\nG,K,1,100,150,,*:8:15,,\nG,M,0.54,100,300,,*:2:15,,\n");
  ASSERT_EQ(rows.size(), 3U);
  const double expected[] = {SmoothEarthPath(1, 8, 15).attenuation(20, kdist_metric) * 100 / 20,
                             SmoothEarthPath(1, 8, 15).attenuation(150, kdist_metric) * 100 / 150,
                             SmoothEarthPath(0.54, 2, 15).attenuation(300, kdist_english) * 100 / 300};
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_LT(std::fabs(decibels(number(rows[i], "integral") / expected[i])), 0.001) << i;
}

// Off by default, and for a table without sections; the output fed back
// reads its own columns and gives the same output.
TEST(IntegralRows, AreOffByDefaultAndReadBack) {
  const std::string table = std::string(header) + "G,K,1,100,150,," + land_sea_land_text + ",,a\nD,K,1,100,,0.237," +
                            land_sea_land_text + ",flat,b\n";
  const std::string names = std::string(integral_column_names[0]);
  EXPECT_EQ(testing::run_batch_on(table, NumberStyle::full_precision).out.find(names), std::string::npos);
  const std::string one_ground = "mode,units,freq,effective,sigma,epsilon,distance,field\nG,K,1,100,8,15,60,\n";
  EXPECT_EQ(run_batch_with(one_ground, integral_options).out.find(names), std::string::npos);
  const testing::BatchRun first = run_batch_with(table, integral_options);
  EXPECT_EQ(first.err, "");
  EXPECT_NE(first.out.find(",integral,integral_dbuv,integral_distance,integral_crossings"), std::string::npos);
  const testing::BatchRun again = run_batch_with(first.out, integral_options);
  EXPECT_EQ(again.err, "");
  EXPECT_EQ(again.out, first.out);
}

}  // namespace
}  // namespace dunax
