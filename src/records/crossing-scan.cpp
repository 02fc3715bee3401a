#include "records/crossing-scan.h"

#include <algorithm>
#include <optional>

namespace dunax {
namespace {

constexpr double first_step = 0.01;  // of the row's unit, past each boundary
constexpr double step_ratio = 1.5;

std::vector<double> scan_distances(DistanceRange range, const std::vector<double>& boundaries) {
  std::vector<double> at{range.shortest, range.longest};
  for (const double b : boundaries) {
    if (!(b > range.shortest && b < range.longest)) continue;
    at.push_back(b);
    for (double offset = first_step; b + offset < range.longest; offset *= step_ratio) at.push_back(b + offset);
  }
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  return at;
}

}  // namespace

CrossingScan find_crossings(const FieldAtDistance& field_at, double wanted, DistanceRange range,
                            const std::vector<double>& boundaries) {
  CrossingScan scan;
  // A rising crossing is a falling one of wanted^2 / field.
  const FieldAtDistance inverted = [&](double dist) -> std::optional<double> {
    const std::optional<double> f = field_at(dist);
    if (!f || !(*f > 0.0)) return std::nullopt;
    return wanted * (wanted / *f);
  };
  std::optional<double> last_dist;
  bool last_above = false;
  for (const double d : scan_distances(range, boundaries)) {
    const std::optional<double> f = field_at(d);
    if (!f) {
      scan.no_result = true;
      return scan;
    }
    const bool above = *f >= wanted;
    if (last_dist && above != last_above) {
      const bool rising = above;
      const DistanceFound found = find_distance(rising ? inverted : field_at, wanted, {*last_dist, d});
      if (!found.distance) {
        scan.no_result = true;
        return scan;
      }
      scan.crossings.push_back({*found.distance, rising});
    }
    last_dist = d;
    last_above = above;
  }
  return scan;
}

}  // namespace dunax
