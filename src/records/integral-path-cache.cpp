/*
 * Finds a solved path by exact frequency, earth and sections, or solves one into the next slot of
 * a ring.
 */
#include "records/integral-path-cache.h"

#include <algorithm>

namespace dunax {

const IntegralEquationPath& IntegralPathCache::path(double freq, const Sections& sections, Earth earth,
                                                    double dist_km) {
  for (Entry& e : entries_) {
    if (!e.path || e.freq != freq || e.earth != earth || e.sections != sections) continue;
    // At least doubling the reach keeps slowly rising distances from solving again for each row: a
    // reach of 300 km asked for 310 becomes 600.
    if (e.path->max_km() < dist_km) e.path.emplace(freq, sections, earth, std::max(dist_km, 2.0 * e.path->max_km()));
    return *e.path;
  }
  Entry& e = entries_[next_];
  next_ = (next_ + 1) % capacity;
  e.freq = freq;
  e.sections = sections;
  e.earth = earth;
  return e.path.emplace(freq, sections, earth, std::max(dist_km, shortest_reach_km));
}

std::size_t IntegralPathCache::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.path.has_value(); }));
}

}  // namespace dunax
