#!/usr/bin/env bash
# The batch's speed and memory: `dunax --batch --full-precision` beside the
# bare loop on the same rows, rows per second for D rows and for rows whose
# grounds all differ, and the peak memory of 1 k against 1 M rows; rows over
# three sections (G on paths kept, G on a new path every row, and D with
# every crossing) beside rows of one ground, and their peak memory of 1 k
# against 100 k rows.
#   bench/batch/run.sh BUILD_DIR     (a Release build with DUNAX_BENCH)
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
dunax=$build/dunax
bare=$build/bench/batch/batch_bare_loop
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make-rows.py" radials 1000000 >"$work/radials.csv"
python3 "$here/make-rows.py" radials 1000 >"$work/radials-1k.csv"
python3 "$here/make-rows.py" contours 20000 >"$work/contours.csv"
python3 "$here/make-rows.py" grounds 5000 >"$work/grounds.csv"
python3 "$here/make-rows.py" fields 200000 >"$work/fields.csv"
python3 "$here/make-rows.py" mixed 100000 >"$work/mixed.csv"
python3 "$here/make-rows.py" mixed 1000 >"$work/mixed-1k.csv"
python3 "$here/make-rows.py" mixed-contours 5000 >"$work/mixed-contours.csv"
python3 "$here/make-rows.py" mixed-new 20000 >"$work/mixed-new.csv"

# seconds and peak resident kB of a command, its output thrown away
# (a batch with a failed row ends with status 1: its rows still count)
measure() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>&1 || [ $? -eq 1 ]
  tail -n 1 "$work/time"
}
best_of() {  # RUNS COMMAND...: the fastest of RUNS
  local runs=$1 best=
  shift
  for _ in $(seq "$runs"); do
    read -r seconds _ < <(measure "$@")
    best=$(python3 -c "print(min(float('$seconds'), float('${best:-inf}')))")
  done
  echo "$best"
}
batch=$(best_of 3 "$dunax" --batch --full-precision "$work/radials.csv")
loop=$(best_of 3 "$bare" "$work/radials.csv")
contours=$(best_of 3 "$dunax" --batch --full-precision "$work/contours.csv")
grounds=$(best_of 3 "$dunax" --batch --full-precision "$work/grounds.csv")
fields=$(best_of 3 "$dunax" --batch --full-precision "$work/fields.csv")
mixed=$(best_of 3 "$dunax" --batch --full-precision "$work/mixed.csv")
mixed_contours=$(best_of 3 "$dunax" --batch --full-precision "$work/mixed-contours.csv")
mixed_new=$(best_of 3 "$dunax" --batch --full-precision "$work/mixed-new.csv")
read -r _ rss_mixed < <(measure "$dunax" --batch --full-precision "$work/mixed.csv")
read -r _ rss_mixed_1k < <(measure "$dunax" --batch --full-precision "$work/mixed-1k.csv")
read -r _ rss_1m < <(measure "$dunax" --batch --full-precision "$work/radials.csv")
read -r _ rss_1k < <(measure "$dunax" --batch --full-precision "$work/radials-1k.csv")
python3 - "$batch" "$loop" "$contours" "$grounds" "$rss_1m" "$rss_1k" "$fields" "$mixed" "$mixed_contours" \
  "$rss_mixed" "$rss_mixed_1k" "$mixed_new" <<'PY'
import sys
batch, loop, contours, grounds = map(float, sys.argv[1:5])
rss_1m, rss_1k = map(int, sys.argv[5:7])
fields, mixed, mixed_contours = map(float, sys.argv[7:10])
rss_mixed, rss_mixed_1k = map(int, sys.argv[10:12])
mixed_new = float(sys.argv[12])
print(f"1 M rows G and E, --full-precision: {batch:.2f} s, the bare loop {loop:.2f} s: {batch / loop:.2f} x (goal <= 1.5 x)")
print(f"  {1e6 / batch:,.0f} rows/s against {1e6 / loop:,.0f}")
print(f"D rows: {20000 / contours:,.0f} rows/s")
print(f"rows whose grounds all differ: {5000 / grounds:,.0f} rows/s")
print(f"peak memory: 1 M rows {rss_1m} kB, 1 k rows {rss_1k} kB: {rss_1m / rss_1k:.3f} x (goal <= 1.2 x)")
g_row, mixed_row, mixed_d_row, new_row = fields / 200000, mixed / 100000, mixed_contours / 5000, mixed_new / 20000
print(f"G rows of one ground: {1 / g_row:,.0f} rows/s")
print(f"G rows over 3 sections: {1 / mixed_row:,.0f} rows/s, {mixed_row / g_row:.1f} x a G row of one ground (goal <= 10 x)")
print(f"G rows over 3 sections, a new path every row: {1 / new_row:,.0f} rows/s, {new_row / g_row:.1f} x (goal <= 10 x)")
print(f"D rows over 3 sections, every crossing: {1 / mixed_d_row:,.0f} rows/s, {mixed_d_row / g_row:.1f} x a G row"
      f" of one ground (goal <= 50 x), {mixed_d_row * 20000 / contours:.1f} x a D row of one ground")
print(f"peak memory over 3 sections: 100 k rows {rss_mixed} kB, 1 k rows {rss_mixed_1k} kB: {rss_mixed / rss_mixed_1k:.3f} x")
PY
