// A radial that crosses several grounds (land, sea, changing soil): its
// sections from the transmitter outward, each a ground up to its far end.
#pragma once

#include <limits>
#include <vector>

namespace dunax {

// A ground: conductivity sigma in mmho/m and relative dielectric constant.
struct Ground {
  double sigma;
  double epsilon;
  friend bool operator==(const Ground&, const Ground&) = default;
};

// The far end of the last section, which runs on to any distance.
inline constexpr double open_end = std::numeric_limits<double>::infinity();

// One section of a path: its ground from the previous section's end (or the
// transmitter) up to end_km, in kilometres from the transmitter.
struct Section {
  double end_km;
  Ground ground;
  friend bool operator==(const Section&, const Section&) = default;
};

// The sections of a path from the transmitter outward, their ends strictly
// increasing, the last one open_end.
using Sections = std::vector<Section>;

// The earth a path is computed over: the plane earth of the Sommerfeld-Norton
// method, or the smooth sphere of 4/3 the true radius.
enum class Earth { flat, smooth };

}  // namespace dunax
