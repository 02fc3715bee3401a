// The worked mixed paths of doc/accuracy.md against their independent
// calculation (bench/mixed-path/worked-table.py: each ground's smooth-earth
// field by mpmath, the two methods worked on those): land-sea-land at 1 MHz,
// a coastal station at 0.54 and 1.6 MHz, and a land-sea path both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "mixed-path-data.h"
#include "propagation/mixed-path.h"

namespace dunax {
namespace {

// The smooth earth is within 0.005 dB of its reference at each distance;
// the worked rows come within 0.003 dB.
constexpr double db_tolerance = 0.01;
constexpr double effective_mv_m = 100.0;  // at 1 km, as the table has it

struct Worked {
  std::string label;
  double freq;
  std::string sections_text;
  Sections sections;
  double km;
  double forward, reverse, millington, equivalent;  // dBuV/m
  std::vector<double> equivalent_distances;
};

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::istringstream in{text};
  for (std::string part; std::getline(in, part, by);) parts.push_back(part);
  return parts;
}

// END:SIGMA:EPSILON;...;*:SIGMA:EPSILON, the ends in km.
Sections sections_of(const std::string& text) {
  Sections sections;
  for (const std::string& section : split(text, ';')) {
    const std::vector<std::string> f = split(section, ':');
    sections.push_back({f[0] == "*" ? open_end : std::stod(f[0]), {std::stod(f[1]), std::stod(f[2])}});
  }
  return sections;
}

std::vector<Worked> worked_rows() {
  std::vector<Worked> rows;
  const std::vector<std::string> lines = split(worked_csv, '\n');
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::vector<std::string> c = split(lines[i], ',');
    Worked w{c[0],
             std::stod(c[1]),
             c[2],
             sections_of(c[2]),
             std::stod(c[3]),
             std::stod(c[4]),
             std::stod(c[5]),
             std::stod(c[6]),
             std::stod(c[7]),
             {}};
    if (c.size() > 8)
      for (const std::string& d : split(c[8], ';')) w.equivalent_distances.push_back(std::stod(d));
    rows.push_back(w);
  }
  return rows;
}

double dbuv(double attenuation, double km) { return 20.0 * std::log10(effective_mv_m * attenuation / km) + 60.0; }

TEST(MixedPathWorked, AgreesWithTheIndependentCalculation) {
  const std::vector<Worked> rows = worked_rows();
  ASSERT_FALSE(rows.empty());
  for (const Worked& w : rows) {
    const MixedPath path(w.freq, w.sections, Earth::smooth);
    const std::optional<MixedField> f = path.at(w.km);
    SCOPED_TRACE(w.label + " " + w.sections_text + " at " + std::to_string(w.freq) + " MHz, " + std::to_string(w.km) +
                 " km");
    ASSERT_TRUE(f);
    EXPECT_NEAR(dbuv(f->forward, w.km), w.forward, db_tolerance);
    EXPECT_NEAR(dbuv(f->reverse, w.km), w.reverse, db_tolerance);
    EXPECT_NEAR(dbuv(f->millington, w.km), w.millington, db_tolerance);
    EXPECT_NEAR(dbuv(f->equivalent, w.km), w.equivalent, db_tolerance);
    ASSERT_EQ(path.equivalent_distances().size(), w.equivalent_distances.size());
    for (std::size_t i = 0; i < w.equivalent_distances.size(); ++i)
      EXPECT_NEAR(path.equivalent_distances()[i] / w.equivalent_distances[i], 1.0, 1e-3);
  }
}

}  // namespace
}  // namespace dunax
