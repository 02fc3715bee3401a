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

// The crossing between distances lo and hi, on either side of the wanted
// field: a rising one is a falling one of wanted^2 / field.
DistanceFound refine_crossing(const FieldAtDistance& field_at, double wanted, double lo, double hi, bool rising) {
  const FieldAtDistance inverted = [&](double dist) -> std::optional<double> {
    const std::optional<double> f = field_at(dist);
    if (!f || !(*f > 0.0)) return std::nullopt;
    return wanted * (wanted / *f);
  };
  return find_distance(rising ? inverted : field_at, wanted, {lo, hi});
}

// One row's scan: its distances, and Millington's field at each once read.
class Scan {
 public:
  Scan(const MixedPath& path, const RowInputs& row) : path_(path), row_(row) {
    std::vector<double> boundaries;
    for (const double km : path.boundaries()) boundaries.push_back(km / kdist(row.unit));
    at_ = scan_distances(distance_range(row.unit), boundaries);
    points_.resize(at_.size());
    fields_.resize(at_.size());
    // Each section's ends within the range: no bounds reach across a boundary.
    section_ends_.push_back(0);
    for (const double b : boundaries) {
      const auto i = std::lower_bound(at_.begin(), at_.end(), b);
      if (i != at_.end() && *i == b && i != at_.begin() && i + 1 != at_.end()) section_ends_.push_back(i - at_.begin());
    }
    section_ends_.push_back(at_.size() - 1);
  }

  CrossingScan run() {
    for (const std::size_t i : section_ends_)
      if (!read(i)) return found_;
    for (std::size_t k = 0; k + 1 < section_ends_.size() && !found_.no_result; ++k)
      scan(section_ends_[k], section_ends_[k + 1]);
    return found_;
  }

 private:
  // Reads the field at distance i, false where it has none.
  bool read(std::size_t i) {
    points_[i] = path_.millington_at(at_[i] * kdist(row_.unit));
    if (points_[i]) fields_[i] = field_from_effective(points_[i]->millington, row_.eff_fld, at_[i]);
    found_.no_result = !fields_[i];
    return !found_.no_result;
  }

  // The crossings between distances lo < hi of one section, both read, in order.
  void scan(std::size_t lo, std::size_t hi) {
    const bool rising = *fields_[hi] >= row_.field;
    if (hi == lo + 1) {
      if ((*fields_[lo] >= row_.field) != rising) refine(lo, hi, rising);
      return;
    }
    const AttenuationBounds a = millington_between(*points_[lo], *points_[hi]);
    const double most = field_from_effective(a.most, row_.eff_fld, at_[lo]).value_or(0.0);
    const double least = field_from_effective(a.least, row_.eff_fld, at_[hi]).value_or(0.0);
    if (most < row_.field || least >= row_.field) return;  // all on one side
    const std::size_t middle = lo + (hi - lo) / 2;
    if (!read(middle)) return;
    scan(lo, middle);
    if (!found_.no_result) scan(middle, hi);
  }

  // The crossing between neighbouring distances lo and hi, each read once.
  void refine(std::size_t lo, std::size_t hi, bool rising) {
    std::vector<MillingtonPoint> read{*points_[lo], *points_[hi]};  // the ends are read already
    const FieldAtDistance field_at = [&](double dist) -> std::optional<double> {
      if (dist == at_[lo]) return fields_[lo];
      if (dist == at_[hi]) return fields_[hi];
      const std::optional<MillingtonPoint> p = path_.millington_at(dist * kdist(row_.unit));
      if (!p) return std::nullopt;
      read.push_back(*p);
      return field_from_effective(p->millington, row_.eff_fld, dist);
    };
    const DistanceFound found = refine_crossing(field_at, row_.field, at_[lo], at_[hi], rising);
    if (!found.distance) {
      found_.no_result = true;
      return;
    }
    // The search ends on a distance it has read.
    const double km = *found.distance * kdist(row_.unit);
    const auto at = std::find_if(read.begin(), read.end(), [&](const MillingtonPoint& p) { return p.km == km; });
    if (at == read.end()) {
      found_.no_result = true;
      return;
    }
    found_.crossings.push_back({*found.distance, rising});
    found_.at.push_back(*at);
  }

  const MixedPath& path_;
  const RowInputs& row_;
  std::vector<double> at_;  // the distances, in the row's unit
  std::vector<std::optional<MillingtonPoint>> points_;
  std::vector<std::optional<double>> fields_;  // the row's field at each distance read
  std::vector<std::size_t> section_ends_;
  CrossingScan found_;
};

}  // namespace

CrossingScan find_millington_crossings(const MixedPath& path, const RowInputs& row) { return Scan(path, row).run(); }

CrossingScan find_crossings(const FieldAtDistance& field_at, double wanted, DistanceRange range,
                            const std::vector<double>& boundaries) {
  CrossingScan scan;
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
      const DistanceFound found = refine_crossing(field_at, wanted, *last_dist, d, above);
      if (!found.distance) {
        scan.no_result = true;
        return scan;
      }
      scan.crossings.push_back({*found.distance, above});
    }
    last_dist = d;
    last_above = above;
  }
  return scan;
}

}  // namespace dunax
