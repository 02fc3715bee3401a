/*
 * Keeps mixed paths in a ring of slots, and remakes a held one when the cache of its grounds has
 * evicted anything since.
 */
#include "records/mixed-path-cache.h"

namespace dunax {

const MixedPath& MixedPathCache::path(double freq, const Sections& sections, Earth earth, SmoothPathCache& grounds) {
  const auto made = [&](Entry& e) -> const MixedPath& {
    e.path.emplace(freq, sections, earth,
                   [&](double f, Ground g) -> const SmoothEarthPath& { return grounds.path(f, g.sigma, g.epsilon); });
    // Read after the path is made: fetching its grounds may itself evict, and an earlier count
    // would force a needless remake.
    e.evictions = grounds.evictions();
    return *e.path;
  };
  for (Entry& e : entries_) {
    if (!e.path || e.freq != freq || e.earth != earth || e.sections != sections) continue;
    return e.evictions == grounds.evictions() ? *e.path : made(e);
  }
  Entry& e = entries_[next_];
  next_ = (next_ + 1) % capacity;
  e.freq = freq;
  e.sections = sections;
  e.earth = earth;
  return made(e);
}

}  // namespace dunax
