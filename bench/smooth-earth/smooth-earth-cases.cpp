// The docs' producer of the flat earth against the smooth earth: reads cases
// on standard input as CSV, a header line and then
//
//     case,freq_mhz,sigma_mmho_m,epsilon,dist_km
//
// and writes each, its cells copied as they stand, with the two attenuations
// appended:
//
//     case,freq_mhz,sigma_mmho_m,epsilon,dist_km,flat,smooth
//
// smooth is the smooth-earth ground wave |W| of the propagation library (both
// antennas on the ground, vertical polarisation, the 4/3 earth radius of the
// standard atmosphere), one path per ground. flat is the exact plane-earth
// |F| from the library's complex plane-earth function, at the very numerical
// distance the smooth earth's short-distance form starts from: so the two
// share one F, and their ratio is the curvature's alone, 0 dB near the
// transmitter; and no libcerf is needed. bench/smooth-earth/run.sh turns the
// answers into the docs' plot and table.
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "propagation/path.h"
#include "propagation/plane-earth-function.h"
#include "propagation/smooth-earth.h"

namespace {

constexpr double pi = 3.14159265358979323846;

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in{line};
  std::string cell;
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  return cells;
}

double number(const std::string& cell) { return std::strtod(cell.c_str(), nullptr); }

// |F(u)| with u^2 the conjugate numerical distance, as the smooth earth's
// short-distance form writes it: u = e^{i·pi/4}·sqrt(x)·q.
double flat_attenuation(const dunax::SmoothEarthPath& path, double dist_km) {
  const double x = path.x_of(dist_km, dunax::kdist_metric);
  const std::complex<double> u = std::polar(std::sqrt(x), pi / 4.0) * path.q();
  return std::abs(dunax::plane_earth_function(u).f);
}

}  // namespace

int main() {
  std::string line;
  if (!std::getline(std::cin, line)) {
    std::fprintf(stderr, "no header line on standard input\n");
    return 1;
  }
  std::printf("%s,flat,smooth\n", line.c_str());
  // One path (its roots found once) per frequency and ground.
  std::map<std::tuple<std::string, std::string, std::string>, dunax::SmoothEarthPath> paths;
  int row = 1;
  while (std::getline(std::cin, line)) {
    ++row;
    if (line.empty()) continue;
    const std::vector<std::string> cells = split(line);
    if (cells.size() != 5) {
      std::fprintf(stderr, "line %d: %zu cells, not 5: %s\n", row, cells.size(), line.c_str());
      return 1;
    }
    const auto key = std::make_tuple(cells[1], cells[2], cells[3]);
    auto found = paths.find(key);
    if (found == paths.end()) {
      found = paths.emplace(key, dunax::SmoothEarthPath{number(cells[1]), number(cells[2]), number(cells[3])}).first;
      std::fprintf(stderr, "%s MHz, %s mmho/m, %s: %zu roots\n", cells[1].c_str(), cells[2].c_str(), cells[3].c_str(),
                   found->second.roots().size());
    }
    const double dist_km = number(cells[4]);
    std::printf("%s,%.6g,%.6g\n", line.c_str(), flat_attenuation(found->second, dist_km),
                found->second.attenuation(dist_km, dunax::kdist_metric));
  }
  return 0;
}
