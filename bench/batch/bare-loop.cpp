// The batch's yardstick: the same rows read with strtod, the same library
// calls with the same smooth-earth path cache, each number printed with
// printf's %.17g. No checks, no messages, no CSV quoting.
//   batch_bare_loop FILE > /dev/null
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "propagation/attenuation.h"
#include "propagation/path.h"
#include "records/smooth-path-cache.h"

namespace {

// The columns of the benchmark's files, in order.
enum { mode, units, freq, effective, sigma, epsilon, distance, field, column_count };

void print_row(char solve, double value, double dbuv, const dunax::PathParameters& path, double a, double too_far,
               bool beyond, double smooth, double excess) {
  std::printf("%c,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%d,%.17g,%.17g\n", solve, value, dbuv, path.p, path.b, a, too_far,
              beyond ? 1 : 0, smooth, excess);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) return 2;
  dunax::SmoothPathCache paths;
  char line[4096];
  std::fgets(line, sizeof line, in);  // the header
  while (std::fgets(line, sizeof line, in)) {
    double v[column_count] = {};
    char* field_start = line;
    for (int c = 0; c < column_count; ++c) {
      char* end = std::strchr(field_start, ',');
      if (c >= freq) v[c] = std::strtod(field_start, nullptr);
      if (!end) break;
      field_start = end + 1;
    }
    const char solve = line[0];
    const double kdist = line[2] == 'K' ? dunax::kdist_metric : dunax::kdist_english;
    const dunax::PathParameters path = dunax::path_parameters(v[freq], v[sigma], v[epsilon], v[distance], kdist);
    const double a = dunax::flat_earth(path.p, path.b).value_or(0);
    const double too_far = dunax::flat_earth_distance(v[freq], kdist);
    const double w = paths.path(v[freq], v[sigma], v[epsilon]).attenuation(v[distance], kdist);
    const bool g = solve == 'G';
    const double value = g ? *dunax::field_from_effective(a, v[effective], v[distance])
                           : *dunax::effective_from_field(a, v[field], v[distance]);
    const double smooth = g ? w * v[effective] / v[distance] : v[field] * v[distance] / w;
    const double field_strength = g ? value : v[field];
    print_row(solve, value, 20 * std::log10(field_strength) + 60, path, a, too_far,
              dunax::beyond_flat_earth(v[distance], too_far), smooth, 20 * std::log10(a / w));
  }
  std::fclose(in);
  return 0;
}
