// The smooth-earth paths of the last few frequencies and grounds: a path
// finds its roots once, and rows along a radial then cost a point each.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "propagation/smooth-earth.h"

namespace dunax {

class SmoothPathCache {
 public:
  // The path for freq in MHz, sigma in mmho/m and epsilon, made on first
  // use; the oldest path gives way once the cache is full.
  const SmoothEarthPath& path(double freq, double sigma, double epsilon);

  // How many paths have given way so far: a reference to a path stays good
  // while this has not moved.
  std::size_t evictions() const { return evictions_; }

  static constexpr std::size_t capacity = 64;

 private:
  struct Entry {
    double freq, sigma, epsilon;
    std::optional<SmoothEarthPath> path;
  };
  std::array<Entry, capacity> entries_{};
  std::size_t next_ = 0;  // the slot the next new path takes
  std::size_t evictions_ = 0;
};

}  // namespace dunax
