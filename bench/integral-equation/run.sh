#!/usr/bin/env bash
# The worked radials of doc/accuracy.md by the integral equation, from the
# code and from the independent script (a few minutes of pure Python):
#   tests/propagation/integral-equation/worked-radials.csv  the script's values,
#       which the tests hold the code to
#   doc/integral-radials-table.md  the two side by side
set -euo pipefail
cd "$(dirname "$0")/../.."
here=bench/integral-equation
scripts/ensure-packages.sh g++ cmake ninja-build libncurses-dev python3
build=build/integral-equation
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNAX_TESTS=OFF -DDUNAX_BENCH=AUTO >/dev/null
cmake --build "$build" --target integral_worked_radials
code=$(mktemp)
trap 'rm -f "$code"' EXIT
"$build/bench/integral-equation/integral_worked_radials" >"$code"
script=tests/propagation/integral-equation/worked-radials.csv
python3 "$here/worked-radials.py" 8 >"$script"
python3 "$here/table.py" "$code" "$script" >doc/integral-radials-table.md
