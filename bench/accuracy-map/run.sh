#!/usr/bin/env bash
# The accuracy map: DUNAX's attenuation beside libcerf's exact one over the
# whole input domain.
#   build/accuracy-map/accuracy-domain.csv  every point of the domain grid
#   doc/accuracy.csv                         sweeps of p at a few fixed phases
#   doc/accuracy-table.md                    where it is good to 0.1 %, to 1 %, and not
#   doc/accuracy.png                         the plot shown in doc/accuracy.md
#   doc/accuracy-paths.csv                   the error along paths at 1 MHz, in km and mi
#   doc/accuracy-distance.png                its plot against the distance
#   doc/accuracy-anywhere.md                 what holds anywhere, off the grid: the
#                                            worst inputs found by a random scan and
#                                            a local search around its worst
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/ensure-packages.sh g++ cmake ninja-build libncurses-dev libbenchmark-dev libcerf-dev \
  gnuplot-nox fonts-dejavu-core
build=build/accuracy-map
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNAX_TESTS=OFF -DDUNAX_BENCH=ON >/dev/null
cmake --build "$build" --target accuracy_map
tool="$build/bench/accuracy-map/accuracy_map"
[ -x "$tool" ] || { echo "accuracy-map was not built (is libcerf-dev installed?)" >&2; exit 1; }

"$tool" measure "$build/accuracy-domain.csv" doc/accuracy.csv doc/accuracy-paths.csv
"$tool" summary "$build/accuracy-domain.csv" doc/accuracy-table.md
"$tool" scan 20000000 doc/accuracy-anywhere.md
gnuplot -e "domain='$build/accuracy-domain.csv'; curves='doc/accuracy.csv'; out='doc/accuracy.png'" \
  bench/accuracy-map/accuracy.gp
gnuplot -e "paths='doc/accuracy-paths.csv'; out='doc/accuracy-distance.png'" \
  bench/accuracy-map/accuracy-distance.gp
echo "wrote doc/accuracy.csv, doc/accuracy-table.md, doc/accuracy-anywhere.md, doc/accuracy.png," \
  "doc/accuracy-paths.csv and doc/accuracy-distance.png"
