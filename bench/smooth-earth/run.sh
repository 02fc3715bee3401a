#!/usr/bin/env bash
# The flat earth against the smooth earth, for the docs:
#   doc/smooth-earth.csv        the answers, case by case (cases.py)
#   doc/smooth-earth-table.md   what the flat earth costs at 50 and 100 miles
#   doc/flat-against-smooth.png the excess along paths at 1 MHz
#
# The smooth-earth answers come from a producer: a command that reads the
# cases as CSV on standard input (case,freq_mhz,sigma_mmho_m,epsilon,dist_km)
# and writes them with flat,smooth appended (the attenuations |F| and |W|).
# SMOOTH_EARTH names it; by default it is the mpmath calculation, which runs
# for some minutes.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/ensure-packages.sh python3 python3-mpmath gnuplot-nox fonts-dejavu-core
here=bench/smooth-earth
producer=${SMOOTH_EARTH:-/usr/bin/python3 $here/smooth-earth.py}
answers=doc/smooth-earth.csv

/usr/bin/python3 "$here/cases.py" | $producer >"$answers.new"
mv "$answers.new" "$answers"
/usr/bin/python3 "$here/table.py" "$answers" doc/smooth-earth-table.md
gnuplot -e "answers='$answers'; out='doc/flat-against-smooth.png'" "$here/flat-against-smooth.gp"
echo "wrote $answers, doc/smooth-earth-table.md and doc/flat-against-smooth.png (producer: $producer)"
