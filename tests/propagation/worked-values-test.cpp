// Worked values of the path parameters, the attenuation and the field
// solution, each to the digits it is known to (the last digit may differ by
// one), and the behaviours at the edges of the method.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "propagation/attenuation.h"
#include "propagation/path.h"
#include "support/worked-rows.h"

namespace dunax {
namespace {

using testing::Calculation;
using testing::reads_as;
using testing::WorkedRow;

// A value known to the digits written, e.g. "49.71"; nothing to check where
// none is known.
void expect_digits(const char* what, double actual, const char* given) {
  if (given != nullptr) {
    EXPECT_TRUE(reads_as(actual, given)) << what;
  }
}

double number(const char* text) { return std::strtod(text, nullptr); }

class WorkedRowTest : public ::testing::TestWithParam<WorkedRow> {};

TEST_P(WorkedRowTest, ReproducesEveryGivenValue) {
  const WorkedRow& row = GetParam();
  const double kdist = row.miles ? kdist_english : kdist_metric;
  const double dist = number(row.dist);

  const double too_far = flat_earth_distance(number(row.freq), kdist);
  expect_digits("too_far", too_far, row.too_far);
  EXPECT_EQ(beyond_flat_earth(dist, too_far), row.beyond);

  const PathParameters path = path_parameters(number(row.freq), number(row.sigma), number(row.epsilon), dist, kdist);
  expect_digits("wavelen", path.wavelen, row.wavelen);
  expect_digits("xx", path.xx, row.xx);
  expect_digits("b1", path.b1, row.b1);
  expect_digits("b2", path.b2, row.b2);
  expect_digits("p", path.p, row.p);
  expect_digits("b", path.b, row.b);

  const double a = flat_earth(path.p, path.b).value_or(0.0);
  expect_digits("a", a, row.a);

  const std::optional<double> result = row.calculation == Calculation::field
                                           ? field_from_effective(a, number(row.input), dist)
                                           : effective_from_field(a, number(row.input), dist);
  ASSERT_TRUE(result.has_value());
  expect_digits("result", *result, row.result);
}

INSTANTIATE_TEST_SUITE_P(Rows, WorkedRowTest, ::testing::ValuesIn(testing::worked_rows),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PathParameters, DielectricOneGivesExactlyZeroFirstAngle) {
  EXPECT_EQ(path_parameters(1.0, 8, 1.0, 10, kdist_english).b1, 0.0);
}

struct FlatEarthDistanceCase {
  double freq;
  double kdist;
  const char* too_far;
};

void PrintTo(const FlatEarthDistanceCase& c, std::ostream* os) { *os << "freq " << c.freq << " kdist " << c.kdist; }

class FlatEarthDistanceTest : public ::testing::TestWithParam<FlatEarthDistanceCase> {};

// The ends of the band give the ends of the flat-earth distance.
TEST_P(FlatEarthDistanceTest, MatchesBandEnds) {
  const FlatEarthDistanceCase& c = GetParam();
  expect_digits("too_far", flat_earth_distance(c.freq, c.kdist), c.too_far);
}

INSTANTIATE_TEST_SUITE_P(BandEnds, FlatEarthDistanceTest,
                         ::testing::Values(FlatEarthDistanceCase{2.0, kdist_metric, "63.50"},
                                           FlatEarthDistanceCase{0.5, kdist_metric, "100.79"},
                                           FlatEarthDistanceCase{2.0, kdist_english, "39.45"},
                                           FlatEarthDistanceCase{0.5, kdist_english, "62.63"}));

TEST(FlatEarthDistance, OnlyAStrictlyGreaterDistanceIsBeyond) {
  for (const double kdist : {kdist_english, kdist_metric}) {
    const double too_far = flat_earth_distance(1.0, kdist);
    EXPECT_FALSE(beyond_flat_earth(too_far, too_far)) << kdist;
    EXPECT_FALSE(beyond_flat_earth(std::nextafter(too_far, 0.0), too_far)) << kdist;
    EXPECT_TRUE(beyond_flat_earth(std::nextafter(too_far, 1e9), too_far)) << kdist;
  }
}

TEST(FieldSolution, NoResultUnlessAttenuationIsPositive) {
  for (const double a : {0.0, -0.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(field_from_effective(a, 190, 10).has_value()) << a;
    EXPECT_FALSE(effective_from_field(a, 0.5, 10).has_value()) << a;
  }
}

struct AttenuationCase {
  const char* name;
  double p;
  double b;
  const char* value;
  int terms;  // the series term count where it is known, else 0
};

void PrintTo(const AttenuationCase& c, std::ostream* os) { *os << c.name; }

class AttenuationTest : public ::testing::TestWithParam<AttenuationCase> {};

TEST_P(AttenuationTest, MatchesKnownValue) {
  const AttenuationCase& c = GetParam();
  expect_digits("flat_earth", flat_earth(c.p, c.b).value_or(0.0), c.value);
  if (c.terms != 0) {
    EXPECT_EQ(flat_earth_series(c.p, c.b).terms, c.terms);
  }
}

const double just_below_5 = std::nextafter(5.0, 0.0);

// clang-format off
INSTANTIATE_TEST_SUITE_P(Known, AttenuationTest, ::testing::Values(
    AttenuationCase{"SeriesTwoTerms", 0.001, 0.5, "0.98586", 2},
    AttenuationCase{"SeriesThreeTerms", 0.1, 1.0, "0.74880", 3},
    AttenuationCase{"SeriesEightTerms", 1.0, 1.0, "0.36750", 8},
    AttenuationCase{"SeriesNearSplit", 4.99, 0.5, "0.12735", 21},
    // p = 5 exactly is the continued fraction's (the exact 0.1270597); just
    // below it, the series' (0.0073 % high): to six digits they tell apart.
    AttenuationCase{"FractionAtSplit", 5.0, 0.5, "0.127060", 0},
    AttenuationCase{"SeriesJustBelowSplit", just_below_5, 0.5, "0.127069", 0},
    // At small phase the series goes on past p = 5, where the continued
    // fraction has not settled (it would give 0.1583, 2 % high): the exact
    // value either side.
    AttenuationCase{"SeriesAtSplitSmallPhase", 5.0, 0.05, "0.15524", 0},
    AttenuationCase{"SeriesJustBelowSplitSmallPhase", just_below_5, 0.05, "0.15524", 0},
    AttenuationCase{"FractionTen", 10.0, 1.0, "0.05315", 0},
    AttenuationCase{"FractionHundred", 100.0, 1.5, "0.005004", 0},
    AttenuationCase{"FractionThousand", 1000.0, 1.0, "0.0005004", 0},
    AttenuationCase{"SmallestDistanceLargestPhase", 4.7e-6, 1.677, "0.99715", 2},
    AttenuationCase{"SmallestDistanceSmallestPhase", 4.7e-6, 1.1e-5, "0.999998", 2}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

TEST(Attenuation, LargeDistanceApproachesInverseDoubleDistance) {
  const double p = 1000.0;
  EXPECT_NEAR(flat_earth(p, 1.0).value_or(0.0) * 2.0 * p, 1.0, 1e-3);
}

TEST(AttenuationSeries, GivesNoResultWhenItDoesNotSettleInFiftyTerms) {
  // Far beyond the series' own range the terms grow past the cap.
  const Attenuation series = flat_earth_series(100.0, 1.5);
  EXPECT_EQ(series.value, 0.0);
  EXPECT_EQ(series.terms, series_term_cap);
}

TEST(AttenuationSeries, PartThatStaysExactlyZeroCountsAsSettled) {
  // At p = 0 the imaginary part is exactly zero from the start, so from term 2
  // on its previous partial sum is exactly zero. An unchanged zero counts as
  // settled, and the series gives |F(0)| = 1 after two terms (dividing 0 by 0
  // would never settle and end in no result).
  const Attenuation series = flat_earth_series(0.0, 0.5);
  EXPECT_EQ(series.value, 1.0);
  EXPECT_EQ(series.terms, 2);
}

}  // namespace
}  // namespace dunax
