// Along a path (fixed frequency and ground, either unit) the exact flat-earth
// attenuation falls as the distance grows, whatever the phase. DUNAX's may
// wobble only by what the series' 0.001 tolerance leaves: no result may rise
// more than that above any result nearer the transmitter.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "propagation/attenuation.h"
#include "propagation/path.h"

namespace dunax {
namespace {

// The relative change below which the series stops.
constexpr double series_tolerance = 0.001;

struct Path {
  const char* name;
  double freq;   // MHz
  double sigma;  // mmho/m
  double epsilon;
};

void PrintTo(const Path& path, std::ostream* os) { *os << path.name; }

class AlongAPath : public ::testing::TestWithParam<Path> {};

TEST_P(AlongAPath, AttenuationNeverRisesWithDistance) {
  const Path& path = GetParam();
  struct Unit {
    const char* name;
    double kdist;
    double shortest, longest;  // the accepted distances
  };
  for (const Unit unit : {Unit{"mi", kdist_english, 0.1, 1000.0}, Unit{"km", kdist_metric, 0.160934, 1609.34}}) {
    double lowest = 2.0;  // the smallest attenuation so far along the path
    double lowest_at = 0.0;
    int rises = 0;
    for (double dist = unit.shortest; dist <= unit.longest; dist *= 1.002) {
      const PathParameters where = path_parameters(path.freq, path.sigma, path.epsilon, dist, unit.kdist);
      const double a = flat_earth(where.p, where.b).value_or(0.0);
      if (a > lowest * (1.0 + series_tolerance) && ++rises <= 3) {
        ADD_FAILURE() << a << " at " << dist << " " << unit.name << " (p = " << where.p << ", b = " << where.b
                      << ") rises above " << lowest << " at " << lowest_at << " " << unit.name;
      }
      if (a < lowest) {
        lowest = a;
        lowest_at = dist;
      }
    }
  }
}

// The typical grounds at the ends and the middle of the band, the rows where
// the continued fraction alone would rise or come out wrong at small phase
// (1 MHz over 5.284 mmho/m, dielectric constant 1; 1.5 MHz over 15.59 mmho/m,
// 10; 1 MHz over 8 mmho/m, 15), and the grounds of the smallest and the
// largest phase.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, AlongAPath, ::testing::Values(
    Path{"SeaLowBand", 0.5, 5000, 80}, Path{"SeaOneMegahertz", 1.0, 5000, 80},
    Path{"SeaTopOfBand", 2.0, 5000, 80},
    Path{"GoodLandLowBand", 0.5, 30, 15}, Path{"GoodLandOneMegahertz", 1.0, 30, 15},
    Path{"GoodLandTopOfBand", 2.0, 30, 15},
    Path{"AverageLandLowBand", 0.5, 8, 15}, Path{"AverageLandOneMegahertz", 1.0, 8, 15},
    Path{"AverageLandTopOfBand", 2.0, 8, 15},
    Path{"PoorLandLowBand", 0.5, 2, 15}, Path{"PoorLandOneMegahertz", 1.0, 2, 15},
    Path{"PoorLandTopOfBand", 2.0, 2, 15},
    Path{"DielectricOneOneMegahertz", 1.0, 5.284, 1}, Path{"DielectricTenMidBand", 1.5, 15.59, 10},
    Path{"WetDielectricOneTopOfBand", 2.0, 400, 1}, Path{"DielectricOneLowBand", 0.5, 15.59, 1},
    Path{"DriestGroundTopOfBand", 2.0, 0.1, 1}, Path{"DriestGroundLowBand", 0.5, 0.1, 100}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace dunax
