// The mixed paths of the last few rows: a path finds its equivalent
// distances once, and the rows along a radial then cost their distances
// alone. Its grounds come from the batch's smooth-earth paths.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "propagation/mixed-path.h"
#include "records/smooth-path-cache.h"

namespace dunax {

class MixedPathCache {
 public:
  // The path at freq in MHz over `sections` and `earth`, made on first use
  // from `grounds`; the oldest path gives way once the cache is full.
  const MixedPath& path(double freq, const Sections& sections, Earth earth, SmoothPathCache& grounds);

  // As many as the smooth-earth paths: a radial's rows in either unit are
  // two paths. A path refers to its grounds in `grounds`: once one of those
  // has given way there, the paths made before are made again on their next
  // use.
  static constexpr std::size_t capacity = SmoothPathCache::capacity;

 private:
  struct Entry {
    double freq;
    Sections sections;
    Earth earth;
    std::size_t evictions;  // the grounds' evictions when the path was made
    std::optional<MixedPath> path;
  };
  std::array<Entry, capacity> entries_{};
  std::size_t next_ = 0;  // the slot the next new path takes
};

}  // namespace dunax
