#!/usr/bin/env bash
# The flat earth against the smooth earth, for the docs:
#   doc/smooth-earth.csv        the answers, case by case (cases.py)
#   doc/smooth-earth-table.md   what the flat earth costs at 50 and 100 miles
#   doc/flat-against-smooth.png the excess along paths at 1 MHz
#
# The smooth-earth answers come from a producer: a command that reads the
# cases as CSV on standard input (case,freq_mhz,sigma_mmho_m,epsilon,dist_km)
# and writes them with flat,smooth appended (the attenuations |F| and |W|).
# By default it is smooth_earth_cases, the propagation library's own
# smooth-earth ground wave, built here. SMOOTH_EARTH names another; the
# mpmath calculation, the cross-check, runs for some minutes and starts no
# nearer than 30 km (its residue series alone needs too many roots there):
#   SMOOTH_EARTH="python3 bench/smooth-earth/smooth-earth.py" SMOOTH_EARTH_FROM_KM=30 bench/smooth-earth/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
here=bench/smooth-earth
if [ -n "${SMOOTH_EARTH:-}" ]; then
  scripts/ensure-packages.sh python3 python3-mpmath gnuplot-nox fonts-dejavu-core
  producer=$SMOOTH_EARTH
else
  scripts/ensure-packages.sh g++ cmake ninja-build libncurses-dev libbenchmark-dev python3 gnuplot-nox \
    fonts-dejavu-core
  build=build/smooth-earth
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNAX_TESTS=OFF -DDUNAX_BENCH=AUTO >/dev/null
  cmake --build "$build" --target smooth_earth_cases
  producer=$build/bench/smooth-earth/smooth_earth_cases
fi
from_km=${SMOOTH_EARTH_FROM_KM:-1}
answers=doc/smooth-earth.csv

/usr/bin/python3 "$here/cases.py" "$from_km" | $producer >"$answers.new"
mv "$answers.new" "$answers"
/usr/bin/python3 "$here/table.py" "$answers" doc/smooth-earth-table.md
gnuplot -e "answers='$answers'; out='doc/flat-against-smooth.png'; from_km=$from_km" "$here/flat-against-smooth.gp"
echo "wrote $answers, doc/smooth-earth-table.md and doc/flat-against-smooth.png (producer: $producer)"
