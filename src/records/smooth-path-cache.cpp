/*
 * Finds a path by exact equality of its three numbers; a miss fills the next slot in turn, so a
 * hit does not keep a path longer.
 */
#include "records/smooth-path-cache.h"

namespace dunax {

const SmoothEarthPath& SmoothPathCache::path(double freq, double sigma, double epsilon) {
  for (Entry& e : entries_)
    if (e.path && e.freq == freq && e.sigma == sigma && e.epsilon == epsilon) return *e.path;
  Entry& e = entries_[next_];
  next_ = (next_ + 1) % capacity;
  if (e.path) ++evictions_;
  e.freq = freq;
  e.sigma = sigma;
  e.epsilon = epsilon;
  return e.path.emplace(freq, sigma, epsilon);
}

}  // namespace dunax
