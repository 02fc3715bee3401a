#!/usr/bin/env bash
# Checks that the README gives how far the flat earth runs high on the rows
# marked * at 50 and 100 miles as bench/smooth-earth/table.py prints it from
# the measured answers: a row inside the flat-earth distance (50 miles at
# 0.54 MHz) carries no * and has no say in that range.
# Usage: check-marked-rows.sh README TABLE_PY ANSWERS_CSV
set -euo pipefail
readme=$1
table_py=$2
answers=$3
table=$(mktemp)
trap 'rm -f "$table"' EXIT
printed=$(python3 "$table_py" "$answers" "$table")
text=$(tr -s ' \n' ' ' <"$readme")
status=0
for miles in 50 100; do
  range=$(sed -n "s/^at $miles mi on the rows marked \*: \([^,]* %\),.*/\1/p" <<<"$printed")
  if [ -z "$range" ]; then
    echo "$table_py printed no range for the rows marked * at $miles mi" >&2
    status=1
  elif ! grep -qF -- "$range" <<<"$text"; then
    echo "the README lacks \"$range\", the rows marked * at $miles mi as measured" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "$readme gives the rows marked * as measured"
exit "$status"
