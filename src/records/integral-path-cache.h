// The integral-equation paths of the last few radials: a path is solved once
// for its frequency, sections and earth, and the rows along it then cost a
// distance each.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "propagation/integral-equation.h"
#include "propagation/sections.h"

namespace dunax {

class IntegralPathCache {
 public:
  // The path for freq in MHz, sections and earth, solved out to dist_km at
  // least: on first use out to max(dist_km, shortest_reach_km), and again,
  // twice as far or out to dist_km, when a row lies beyond its reach. The
  // oldest path gives way once the cache is full.
  const IntegralEquationPath& path(double freq, const Sections& sections, Earth earth, double dist_km);

  // The paths held, never more than capacity.
  std::size_t size() const;

  // As many as the mixed paths: about 40 kB each out to 1609 km.
  static constexpr std::size_t capacity = 64;
  static constexpr double shortest_reach_km = 300.0;

 private:
  struct Entry {
    double freq;
    Sections sections;
    Earth earth;
    std::optional<IntegralEquationPath> path;
  };
  std::array<Entry, capacity> entries_{};
  std::size_t next_ = 0;  // the slot the next new path takes
};

}  // namespace dunax
