// The two methods of a mixed path against what an exact implementation must
// show: one ground gives that ground's field, Millington's field is
// reciprocal, every boundary is continuous, two sections give Millington's
// closed form, and the field recovers over the sea after land.
#include "propagation/mixed-path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "propagation/attenuation.h"
#include "propagation/ground-curve.h"
#include "propagation/path.h"
#include "propagation/smooth-earth.h"

namespace dunax {
namespace {

constexpr Ground sea{5000, 80};
constexpr Ground land{3, 22};
constexpr Ground poor_land{1, 15};

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

// The homogeneous attenuation of one ground, as the flat and the smooth
// earth's own calculations give it.
double homogeneous(double freq, Ground g, Earth earth, double km) {
  if (earth == Earth::smooth) return SmoothEarthPath(freq, g.sigma, g.epsilon).attenuation(km, kdist_metric);
  const PathParameters p = path_parameters(freq, g.sigma, g.epsilon, km, kdist_metric);
  return flat_earth(p.p, p.b).value();
}

const char* earth_name(Earth earth) { return earth == Earth::flat ? "flat" : "smooth"; }

// The sections up to r_km swapped end for end, as the receiver there sees them.
Sections reversed(const Sections& sections, double r_km) {
  std::size_t last = 0;  // the section under the receiver
  while (sections[last].end_km < r_km) ++last;
  Sections out;
  for (std::size_t i = last; i > 0; --i) out.push_back({r_km - sections[i - 1].end_km, sections[i].ground});
  out.push_back({open_end, sections.front().ground});
  return out;
}

MixedField field_at(const MixedPath& path, double km) {
  const std::optional<MixedField> f = path.at(km);
  EXPECT_TRUE(f) << "no field at " << km << " km";
  return f.value_or(MixedField{});
}

// The field in dB for a unit effective field: the attenuation over km.
double field_db(double attenuation, double km) { return decibels(attenuation / km); }

struct OneGround {
  const char* name;
  Ground ground;
  Sections sections;
};

void PrintTo(const OneGround& c, std::ostream* os) { *os << c.name; }

class OfOneGround : public ::testing::TestWithParam<OneGround> {};

TEST_P(OfOneGround, GivesTheHomogeneousFieldExactlyByBothMethods) {
  const OneGround& c = GetParam();
  for (const Earth earth : {Earth::flat, Earth::smooth}) {
    for (const double freq : {0.54, 1.0, 1.6}) {
      const MixedPath path(freq, c.sections, earth);
      for (const double km : {0.2, 1.0, 9.999, 10.0, 10.5, 40.0, 77.7, 120.0, 300.0, 1609.34}) {
        const double a = homogeneous(freq, c.ground, earth, km);
        const MixedField f = field_at(path, km);
        SCOPED_TRACE(std::string(earth_name(earth)) + " earth at " + std::to_string(freq) + " MHz, " +
                     std::to_string(km) + " km");
        EXPECT_EQ(f.forward, a);
        EXPECT_EQ(f.reverse, a);
        EXPECT_EQ(f.millington, a);
        EXPECT_EQ(f.equivalent, a);
      }
      for (std::size_t i = 0; i < path.boundaries().size(); ++i)
        EXPECT_EQ(path.equivalent_distances()[i], path.boundaries()[i]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OfOneGround,
    ::testing::Values(OneGround{"one section of sea", sea, {{open_end, sea}}},
                      OneGround{"one section of land", land, {{open_end, land}}},
                      OneGround{"four sections of poor land",
                                poor_land,
                                {{10, poor_land}, {40, poor_land}, {120, poor_land}, {open_end, poor_land}}},
                      OneGround{"two sections of sea", sea, {{77.7, sea}, {open_end, sea}}}),
    [](const auto& param_info) {
      std::string name = param_info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

const Sections land_sea_land = {{40, land}, {120, sea}, {open_end, land}};
const Sections land_sea = {{30, land}, {open_end, sea}};

TEST(Millington, IsTheSameWithTransmitterAndReceiverSwapped) {
  for (const Earth earth : {Earth::flat, Earth::smooth}) {
    for (const Sections& sections : {land_sea_land, land_sea}) {
      for (const double r : {50.0, 150.0, 400.0}) {
        const MixedField there = field_at(MixedPath(1.0, sections, earth), r);
        const MixedField back = field_at(MixedPath(1.0, reversed(sections, r), earth), r);
        SCOPED_TRACE(std::string(earth_name(earth)) + " earth at " + std::to_string(r) + " km");
        EXPECT_NEAR(decibels(back.millington / there.millington), 0.0, 1e-9);
        EXPECT_NEAR(decibels(back.forward / there.reverse), 0.0, 1e-9);
        EXPECT_NEAR(decibels(back.reverse / there.forward), 0.0, 1e-9);
      }
    }
  }
}

// 30 km of land (3 mmho/m, 22), then sea, at 1 MHz to 100 km over the smooth
// earth: sent from the land end the field has crossed the sea last and ends
// 4.34 dB above the field sent from the sea end (bench/mixed-path's
// independent calculation gives 4.335 dB), while Millington's field is the
// same both ways.
TEST(EquivalentDistance, IsNotReciprocalOnALandSeaPath) {
  const double r = 100.0;
  const MixedField from_land = field_at(MixedPath(1.0, land_sea, Earth::smooth), r);
  const MixedField from_sea = field_at(MixedPath(1.0, reversed(land_sea, r), Earth::smooth), r);
  EXPECT_NEAR(decibels(from_land.equivalent / from_sea.equivalent), 4.335, 0.005);
  EXPECT_NEAR(decibels(from_land.millington / from_sea.millington), 0.0, 1e-9);
}

// The flat earth's attenuation near the transmitter goes as 1 + O(sqrt(p)), so
// Millington's terms just past a boundary move as the square root of the
// distance from it: across a gap of 2h the field may step by no more than
// 0.001 dB at h = 1 mm, and by a thousandth of that at a picometre.
TEST(BothMethods, AreContinuousAtEveryBoundary) {
  for (const Earth earth : {Earth::flat, Earth::smooth}) {
    for (const Sections& sections : {land_sea_land, land_sea}) {
      const MixedPath path(1.0, sections, earth);
      for (const double s : path.boundaries()) {
        for (const double h : {1e-6, 1e-9, 1e-12}) {
          const double below = s - h, above = s + h;
          const MixedField near = field_at(path, below), far = field_at(path, above);
          const double most_db = 1e-3 * std::sqrt(h / 1e-6);
          SCOPED_TRACE(std::string(earth_name(earth)) + " earth at " + std::to_string(s) + " km +- " +
                       std::to_string(h));
          EXPECT_NEAR(field_db(far.millington, above), field_db(near.millington, below), most_db);
          EXPECT_NEAR(field_db(far.equivalent, above), field_db(near.equivalent, below), most_db);
        }
      }
    }
  }
}

// (E_1(s) - E_2(s) + E_2(r) + E_2(r - s) - E_1(r - s) + E_1(r)) / 2 in dB.
TEST(Millington, OfTwoSectionsIsItsClosedForm) {
  for (const Earth earth : {Earth::flat, Earth::smooth}) {
    for (const double freq : {0.54, 1.6}) {
      const double s = 30;
      const MixedPath path(freq, land_sea, earth);
      for (const double r : {30.5, 45.0, 100.0, 800.0}) {
        const auto e1 = [&](double d) { return field_db(homogeneous(freq, land, earth, d), d); };
        const auto e2 = [&](double d) { return field_db(homogeneous(freq, sea, earth, d), d); };
        const double closed = (e1(s) - e2(s) + e2(r) + e2(r - s) - e1(r - s) + e1(r)) / 2;
        SCOPED_TRACE(std::string(earth_name(earth)) + " earth at " + std::to_string(r) + " km");
        EXPECT_NEAR(field_db(field_at(path, r).millington, r), closed, 1e-9);
      }
    }
  }
}

// Past the coast Millington's field rises for some kilometres before it
// falls again; the equivalent-distance method's only falls.
TEST(Millington, RecoversOverTheSeaAfterLand) {
  for (const Earth earth : {Earth::flat, Earth::smooth}) {
    const MixedPath path(1.0, {{40, poor_land}, {open_end, sea}}, earth);
    const auto millington = [&](double km) { return field_db(field_at(path, km).millington, km); };
    const auto equivalent = [&](double km) { return field_db(field_at(path, km).equivalent, km); };
    SCOPED_TRACE(earth_name(earth));
    EXPECT_GT(millington(41), millington(40) + 1.0);
    EXPECT_GT(millington(50), millington(41));
    EXPECT_LT(millington(400), millington(50));
    for (double km = 30; km < 200; km += 0.5) EXPECT_LT(equivalent(km + 0.5), equivalent(km)) << km;
  }
}

// The inverse of a curve finds the distance of a field from a guess far off
// on either side, and the guess itself when the curve gives the field there.
TEST(GroundCurve, FindsTheDistanceOfAField) {
  for (const Earth earth : {Earth::flat, Earth::smooth}) {
    for (const Ground g : {sea, land, poor_land, Ground{0.1, 1}}) {
      const SmoothEarthPath smooth(1.0, g.sigma, g.epsilon);
      const GroundCurve curve = earth == Earth::flat ? GroundCurve(1.0, g) : GroundCurve(smooth);
      for (const double km : {0.5, 12.0, 150.0, 1400.0}) {
        const double field = curve.field(km).value();
        EXPECT_EQ(curve.distance_of(field, km), km);
        for (const double guess : {km / 100, km * 0.9, km * 3, 1500.0}) {
          const std::optional<double> found = curve.distance_of(field, guess);
          ASSERT_TRUE(found) << km << " from " << guess;
          EXPECT_NEAR(*found / km, 1.0, 1e-11)
              << earth_name(earth) << " " << g.sigma << ": " << km << " from " << guess;
        }
      }
    }
  }
}

// Two points of one section, or its near boundary and a point of it, bound
// Millington's field everywhere between them, over both earths: the crossing
// scan leaves out what lies outside the bounds.
TEST(Millington, LiesWithinTheBoundsOfTwoPointsOfASection) {
  const Sections path = {{40, land}, {41, sea}, {120, poor_land}, {open_end, sea}};
  struct Span {
    double near_km, far_km;
  };
  const Span spans[] = {{0.2, 40}, {40, 40.01}, {40, 41},   {40.3, 40.9}, {41, 41.05},
                        {41, 120}, {60, 61},    {120, 121}, {120, 1600},  {300, 900}};
  for (const Earth earth : {Earth::flat, Earth::smooth}) {
    const MixedPath mixed(1.0, path, earth);
    for (const Span s : spans) {
      const AttenuationBounds b =
          millington_between(mixed.millington_at(s.near_km).value(), mixed.millington_at(s.far_km).value());
      for (double km = s.near_km; km <= s.far_km; km += (s.far_km - s.near_km) / 200) {
        const double a = mixed.millington_at(km).value().millington;
        EXPECT_LE(b.least, a) << earth_name(earth) << " " << km << " km in " << s.near_km << " to " << s.far_km;
        EXPECT_GE(b.most, a) << earth_name(earth) << " " << km << " km in " << s.near_km << " to " << s.far_km;
      }
    }
  }
}

// A boundary between two sections of one ground changes neither method.
TEST(BothMethods, AreTheSameAcrossABoundaryBetweenOneGround) {
  const MixedPath whole(1.0, {{40, land}, {120, sea}, {open_end, land}}, Earth::smooth);
  const MixedPath split(1.0, {{40, land}, {75, sea}, {120, sea}, {open_end, land}}, Earth::smooth);
  for (const double km : {20.0, 60.0, 100.0, 150.0, 600.0}) {
    const MixedField w = field_at(whole, km), s = field_at(split, km);
    EXPECT_NEAR(s.millington / w.millington, 1.0, 1e-12) << km;
    EXPECT_NEAR(s.equivalent / w.equivalent, 1.0, 1e-12) << km;
  }
}

}  // namespace
}  // namespace dunax
