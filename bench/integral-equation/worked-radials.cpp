// The worked radials of the accuracy notes by the integral equation: a CSV of
// 20·log10|W| at each distance over both earths, for worked-radials.py's
// independent values to be set beside.
#include <cmath>
#include <cstdio>
#include <vector>

#include "propagation/integral-equation.h"
#include "propagation/sections.h"

namespace {

using dunax::Earth;
using dunax::Ground;
using dunax::open_end;

constexpr Ground sea{5000.0, 80.0};
constexpr Ground land{8.0, 15.0};
constexpr Ground poor_land{2.0, 15.0};

struct Radial {
  const char* name;
  double freq;
  dunax::Sections sections;
  std::vector<double> distances_km;
};

const Radial radials[] = {
    {"land 40 km, sea to 120 km, then land",
     1.0,
     {{40.0, land}, {120.0, sea}, {open_end, land}},
     {20.0, 40.0, 60.0, 100.0, 120.0, 130.0, 147.0, 200.0}},
    {"poor land 40 km, sea to 120 km, then poor land",
     1.0,
     {{40.0, poor_land}, {120.0, sea}, {open_end, poor_land}},
     {60.0, 100.0, 120.0, 130.0, 147.0, 200.0}},
    {"land 30 km, then sea", 1.0, {{30.0, land}, {open_end, sea}}, {30.0, 32.0, 35.0, 40.0, 60.0, 100.0}},
};

}  // namespace

int main() {
  std::printf("radial,earth,distance_km,integral_db\n");
  for (const Radial& r : radials)
    for (const Earth earth : {Earth::flat, Earth::smooth}) {
      const dunax::IntegralEquationPath path{r.freq, r.sections, earth, r.distances_km.back()};
      for (const double d : r.distances_km)
        std::printf("\"%s\",%s,%g,%.4f\n", r.name, earth == Earth::flat ? "flat" : "smooth", d,
                    20.0 * std::log10(path.attenuation(d)));
    }
}
