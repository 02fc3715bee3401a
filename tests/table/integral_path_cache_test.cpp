// The integral-equation paths are solved once per radial and reused, solved
// farther when a row lies beyond their reach, and held in a bounded number.
#include <gtest/gtest.h>

#include "propagation/integral-equation.h"
#include "records/integral-path-cache.h"

namespace dunax {
namespace {

constexpr Ground land{8.0, 15.0};
constexpr Ground sea{5000.0, 80.0};

Sections coast_at(double km) { return {{km, land}, {open_end, sea}}; }

TEST(IntegralPathCache, ReusesAPathAndHoldsABoundedNumber) {
  IntegralPathCache cache;
  const IntegralEquationPath& first = cache.path(1.0, coast_at(30.0), Earth::flat, 50.0);
  EXPECT_EQ(first.max_km(), IntegralPathCache::shortest_reach_km);
  EXPECT_EQ(&cache.path(1.0, coast_at(30.0), Earth::flat, 120.0), &first);
  EXPECT_EQ(first.attenuation(50.0), IntegralEquationPath(1.0, coast_at(30.0), Earth::flat, 300.0).attenuation(50.0));
  // Another earth, frequency or coast is another path.
  EXPECT_NE(&cache.path(1.0, coast_at(30.0), Earth::smooth, 50.0), &first);
  EXPECT_NE(&cache.path(2.0, coast_at(30.0), Earth::flat, 50.0), &first);
  EXPECT_NE(&cache.path(1.0, coast_at(31.0), Earth::flat, 50.0), &first);
  EXPECT_EQ(cache.size(), 4u);
  for (std::size_t i = 4; i < IntegralPathCache::capacity; ++i)
    cache.path(1.0, coast_at(40.5 + static_cast<double>(i)), Earth::flat, 50.0);
  EXPECT_EQ(&cache.path(1.0, coast_at(30.0), Earth::flat, 50.0), &first);                   // still held
  const IntegralEquationPath& newest = cache.path(1.0, coast_at(29.0), Earth::flat, 50.0);  // the oldest gives way
  EXPECT_EQ(&newest, &first);
  EXPECT_EQ(cache.size(), IntegralPathCache::capacity);
  EXPECT_NE(&cache.path(1.0, coast_at(30.0), Earth::flat, 50.0), &first);  // solved anew
  EXPECT_EQ(cache.size(), IntegralPathCache::capacity);
}

// A row beyond the reach solves the path again, twice as far or out to the
// row, and keeps its values.
TEST(IntegralPathCache, SolvesFartherForARowBeyondItsReach) {
  IntegralPathCache cache;
  const double near = cache.path(1.0, coast_at(30.0), Earth::smooth, 100.0).attenuation(100.0);
  const IntegralEquationPath& twice = cache.path(1.0, coast_at(30.0), Earth::smooth, 400.0);
  EXPECT_EQ(twice.max_km(), 600.0);
  EXPECT_NEAR(twice.attenuation(100.0), near, 1e-6 * near);
  EXPECT_EQ(cache.path(1.0, coast_at(30.0), Earth::smooth, 1500.0).max_km(), 1500.0);
}

}  // namespace
}  // namespace dunax
