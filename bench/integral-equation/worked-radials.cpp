// The worked radials of the accuracy notes by the integral equation: a CSV of
// each field in dBuV/m for an effective field of 100 mV/m at 1 km, over both
// earths, for worked-radials.py's independent values to be set beside.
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
constexpr Ground land{3.0, 22.0};
constexpr Ground good_land{10.0, 15.0};
constexpr double effective_dbuv = 100.0;  // 100 mV/m at 1 km

struct Radial {
  const char* name;  // the sections as the batch reads them
  double freq;
  dunax::Sections sections;
  std::vector<double> distances_km;
};

const Radial radials[] = {
    {"40:3:22;120:5000:80;*:3:22",
     1.0,
     {{40.0, land}, {120.0, sea}, {open_end, land}},
     {20.0, 41.0, 50.0, 80.0, 120.0, 121.0, 147.0, 150.0, 250.0}},
    {"30:3:22;*:5000:80", 1.0, {{30.0, land}, {open_end, sea}}, {30.0, 31.0, 32.0, 34.6, 35.4, 40.0, 60.0, 100.0}},
    {"15:10:15;*:5000:80", 1.6, {{15.0, good_land}, {open_end, sea}}, {16.0, 25.0, 50.0, 100.0, 200.0}},
};

}  // namespace

int main() {
  std::printf("radial,freq_mhz,earth,distance_km,integral_dbuv\n");
  for (const Radial& r : radials)
    for (const Earth earth : {Earth::flat, Earth::smooth}) {
      const dunax::IntegralEquationPath path{r.freq, r.sections, earth, r.distances_km.back()};
      for (const double d : r.distances_km)
        std::printf("%s,%g,%s,%g,%.4f\n", r.name, r.freq, earth == Earth::flat ? "flat" : "smooth", d,
                    effective_dbuv + 20.0 * std::log10(path.attenuation(d) / d));
    }
}
