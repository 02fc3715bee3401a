// Batch rows over several grounds: both methods in their columns, every
// crossing of a D row over the sea's recovery, the same fields in either
// unit, the one-ground columns empty, and one message for each bad row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "propagation/mixed-path.h"
#include "records/mixed-path-cache.h"
#include "support/batch-run.h"

namespace dunax {
namespace {

using testing::number;
using testing::records_of;
using testing::run_batch_on;
using testing::split;

using testing::land_sea_land;
using testing::land_sea_land_text;
constexpr const char* header = testing::mixed_header;

std::map<std::string, std::string> only_record(const std::string& table) {
  const testing::BatchRun run = run_batch_on(header + table, NumberStyle::full_precision);
  EXPECT_EQ(run.err, "");
  const auto records = records_of(run.out);
  EXPECT_EQ(records.size(), 1U);
  return records.empty() ? std::map<std::string, std::string>{} : records.front();
}

double dbuv(double field) { return 20 * std::log10(field) + 60; }

TEST(MixedRows, GiveBothMethodsAndMillingtonsSumsAsTheLibraryDoes) {
  for (const char* earth : {"", "flat", "SMOOTH"}) {
    const auto r = only_record(std::string("G,K,1,100,150,,") + land_sea_land_text + "," + earth + ",\n");
    const MixedField f =
        *MixedPath(1.0, land_sea_land, std::string(earth) == "flat" ? Earth::flat : Earth::smooth).at(150);
    SCOPED_TRACE(earth);
    EXPECT_DOUBLE_EQ(number(r, "field"), f.millington * 100 / 150);
    EXPECT_DOUBLE_EQ(number(r, "field_dbuv"), dbuv(f.millington * 100 / 150));
    EXPECT_DOUBLE_EQ(number(r, "equivalent"), f.equivalent * 100 / 150);
    EXPECT_DOUBLE_EQ(number(r, "equivalent_dbuv"), dbuv(f.equivalent * 100 / 150));
    EXPECT_NEAR(number(r, "forward_dbuv"), dbuv(f.forward * 100 / 150), 1e-9);
    EXPECT_NEAR(number(r, "reverse_dbuv"), dbuv(f.reverse * 100 / 150), 1e-9);
    EXPECT_EQ(split(r.at("equivalent_distances"), ';').size(), 2U);
    // The smooth earth's field by Millington's method, in dB beside it.
    EXPECT_NEAR(number(r, "smooth_dbuv"), dbuv(number(r, "smooth")), 1e-9);
    // The columns of one ground's flat earth stay empty.
    for (const char* column : {"p", "b", "attenuation", "beyond", "excess_db", "sigma", "epsilon", "error"})
      EXPECT_EQ(r.at(column), "") << column;
    EXPECT_EQ(r.at("sections"), land_sea_land_text);
  }
}

// 25 and 75 miles are 40.2336 and 120.7008 km; 100 mV/m at 1 mi is
// 160.9344 mV/m at 1 km.
TEST(MixedRows, GiveTheSameFieldsInKilometresAndMiles) {
  const auto km = only_record("G,K,1,160.9344,160.9344,,40.2336:3:22;120.7008:5000:80;*:3:22,,\n");
  const auto mi = only_record("G,M,1,100,100,,25:3:22;75:5000:80;*:3:22,,\n");
  for (const char* column : {"field", "equivalent", "forward_dbuv", "reverse_dbuv"})
    EXPECT_NEAR(number(km, column) / number(mi, column), 1.0, 1e-12) << column;
  const auto e_km = only_record("E,K,1,,160.9344,0.03,40.2336:3:22;120.7008:5000:80;*:3:22,,\n");
  const auto e_mi = only_record("E,M,1,,100,0.03,25:3:22;75:5000:80;*:3:22,,\n");
  EXPECT_NEAR(number(e_km, "effective") / 1.609344 / number(e_mi, "effective"), 1.0, 1e-12);
}

// The field of a D row's crossings is the wanted one, and their directions
// alternate from the first falling one.
void expect_crossings_at_the_field(const std::map<std::string, std::string>& r, const Sections& sections, double wanted,
                                   const std::string& directions) {
  const MixedPath path(1.0, sections, Earth::smooth);
  std::string seen;
  for (const std::string& c : split(r.at("crossings"), ';')) {
    seen += c.back();
    const double km = std::strtod(c.c_str(), nullptr);
    EXPECT_NEAR(path.at(km)->millington * 100 / km / wanted, 1.0, 1e-9) << c;
  }
  EXPECT_EQ(seen, directions);
}

// Over the sea past 40 km of land the field rises again: the coverage ends,
// starts again and ends for good.
TEST(MixedRows, DistanceRowsReportEveryCrossingOverTheRecovery) {
  const auto r = only_record(std::string("D,K,1,100,,0.237,") + land_sea_land_text + ",,\n");
  expect_crossings_at_the_field(r, land_sea_land, 0.237, "-+-");
  const std::vector<std::string> c = split(r.at("crossings"), ';');
  EXPECT_EQ(r.at("distance") + "-", c.front());
  EXPECT_EQ(r.at("outer_distance") + "-", c.back());
  EXPECT_LT(number(r, "distance"), 40);
  EXPECT_GT(std::strtod(c[1].c_str(), nullptr), 40);
  EXPECT_GT(number(r, "outer_distance"), 40);
  // The equivalent-distance field only falls: one distance, at the field.
  const double equivalent = number(r, "equivalent");
  EXPECT_NEAR(MixedPath(1.0, land_sea_land, Earth::smooth).at(equivalent)->equivalent * 100 / equivalent, 0.237, 1e-9);
  EXPECT_NEAR(number(r, "equivalent_dbuv"), dbuv(0.237), 1e-9);
}

// A sea of 1 km between two lands lifts the field for less than a
// kilometre; a wanted field halfway up that rise is crossed three times.
TEST(MixedRows, TheScanDoesNotMissTheRiseOverOneKilometreOfSea) {
  const Sections narrow = {{40, {3, 22}}, {41, {5000, 80}}, {open_end, {3, 22}}};
  const MixedPath path(1.0, narrow, Earth::smooth);
  const auto field = [&](double km) { return path.at(km)->millington * 100 / km; };
  double peak = 0;
  for (double km = 40; km < 42; km += 0.001) peak = std::max(peak, field(km));
  ASSERT_GT(peak, field(40) * 1.01);
  const double wanted = std::sqrt(peak * field(40));
  char row[100];
  std::snprintf(row, sizeof row, "D,K,1,100,,%.17g,40:3:22;41:5000:80;*:3:22,,\n", wanted);
  const auto r = only_record(row);
  expect_crossings_at_the_field(r, narrow, wanted, "-+-");
  EXPECT_GT(number(r, "outer_distance"), 40);
}

TEST(MixedRows, OutputFedBackGivesTheSameOutput) {
  const std::string table = std::string(header) + "G,K,1,100,150,," + land_sea_land_text + ",,a\nD,K,1,100,,0.237," +
                            land_sea_land_text + ",flat,b\n";
  const std::string table_with_ground =
      "mode,units,freq,effective,sigma,epsilon,distance,field,sections,earth\n"
      "G,M,1,190,8,15,60,,,\n";
  const testing::BatchRun first = run_batch_on(table, NumberStyle::full_precision);
  EXPECT_EQ(run_batch_on(first.out, NumberStyle::full_precision).out, first.out);
  const testing::BatchRun ground = run_batch_on(table_with_ground);
  EXPECT_EQ(ground.err, "");
  const auto r = records_of(ground.out).at(0);
  for (const char* column : {"equivalent", "forward_dbuv", "crossings", "equivalent_distances"})
    EXPECT_EQ(r.at(column), "") << column;
  EXPECT_NE(r.at("p"), "");
}

// A path is made once and reused; once its grounds have given way in the
// smooth-earth cache it is made again, never read through a path gone.
TEST(MixedPathCache, ReusesAPathAndMakesItAgainWhenItsGroundsHaveGone) {
  SmoothPathCache grounds;
  MixedPathCache paths;
  const MixedPath* first = &paths.path(1.0, land_sea_land, Earth::smooth, grounds);
  const double field = first->at(150)->millington;
  EXPECT_EQ(&paths.path(1.0, land_sea_land, Earth::smooth, grounds), first);
  EXPECT_EQ(grounds.evictions(), 0U);
  for (std::size_t i = 0; i < SmoothPathCache::capacity + 2; ++i) grounds.path(1.0, 10.0 + static_cast<double>(i), 15);
  EXPECT_GT(grounds.evictions(), 0U);
  EXPECT_EQ(paths.path(1.0, land_sea_land, Earth::smooth, grounds).at(150)->millington, field);
  EXPECT_NE(&paths.path(1.0, land_sea_land, Earth::flat, grounds), first);
}

struct BadRow {
  const char* name;
  std::string row;
  std::string error;
};

void PrintTo(const BadRow& b, std::ostream* os) { *os << b.name; }

const BadRow bad_rows[] = {
    {"EndsNotIncreasing", "G,K,1,100,50,,,40:3:22;40:5000:80;*:3:22,,",
     "sections: section 2's end 40 is not beyond the end before it"},
    {"EndsFalling", "G,K,1,100,50,,,40:3:22;30:5000:80;*:3:22,,",
     "sections: section 2's end 30 is not beyond the end before it"},
    {"NoStarAtTheEnd", "G,K,1,100,50,,,40:3:22;120:5000:80,,",
     "sections: the last section's end is '120', not *: it runs on"},
    {"StarBeforeTheEnd", "G,K,1,100,50,,,*:3:22;120:5000:80;*:3:22,,",
     "sections: section 1's end is *, which only the last section's may be"},
    {"SigmaOutOfRange", "G,K,1,100,50,,,40:6000:22;*:3:22,,",
     "sections: section 1's sigma 6000 is out of range: 0.1 to 5000 mmho/m"},
    {"EpsilonOutOfRange", "G,K,1,100,50,,,40:3:22;*:3:0.5,,",
     "sections: section 2's epsilon 0.5 is out of range: 1 to 100"},
    {"EndOutOfRange", "G,M,1,100,50,,,1200:3:22;*:3:22,,",
     "sections: section 1's end 1200 is out of range: 0.1 to 1000 mi"},
    {"NotANumber", "G,K,1,100,50,,,4O:3:22;*:3:22,,", "sections: section 1's end '4O' is not a number"},
    {"NotThreeParts", "G,K,1,100,50,,,40:3;*:3:22,,", "sections: section 1 '40:3' is not END:SIGMA:EPSILON"},
    {"BothSectionsAndSigma", "G,K,1,100,50,8,,40:3:22;*:3:22,,",
     "both sections and sigma are given: a row has one or the other"},
    {"TooManySections",
     "G,K,1,100,50,,," +
         [] {
           std::string s;
           for (int i = 1; i <= 32; ++i) s += std::to_string(i) + ":3:22;";
           return s + "*:3:22";
         }() +
         ",,",
     "sections: 33 sections, more than 32"},
    {"UnknownEarth", "G,K,1,100,50,,,40:3:22;*:3:22,round,", "earth 'round' is not smooth or flat"},
    {"EarthWithoutSections", "G,K,1,100,50,8,15,,flat,", "earth is for a row with sections"},
    {"NeitherSectionsNorGround", "G,K,1,100,50,,,,,", "sigma '' is not a number"},
};

class BadMixedRows : public ::testing::TestWithParam<BadRow> {};

// One message naming the fault, and the rows around it go on.
TEST_P(BadMixedRows, GetOneMessageAndTheOtherRowsGoOn) {
  const BadRow& b = GetParam();
  const std::string table =
      "mode,units,freq,effective,distance,sigma,epsilon,sections,earth,label\n"
      "G,K,1,100,50,,,40:3:22;*:5000:80,,\n" +
      b.row + "\nG,K,1,100,50,8,15,,,\n";
  const testing::BatchRun run = run_batch_on(table);
  EXPECT_EQ(run.outcome.status, batch_row_failed);
  EXPECT_EQ(run.err, "(standard input):3: " + b.error + "\n");
  const auto records = records_of(run.out);
  ASSERT_EQ(records.size(), 3U);
  EXPECT_NE(records[0].at("field"), "");
  EXPECT_NE(records[0].at("equivalent"), "");
  EXPECT_EQ(records[1].at("field"), "");
  EXPECT_EQ(records[1].at("equivalent"), "");
  EXPECT_NE(records[2].at("field"), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, BadMixedRows, ::testing::ValuesIn(bad_rows),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dunax
