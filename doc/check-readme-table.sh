#!/usr/bin/env bash
# Checks that the README shows the accuracy table as the accuracy map last
# wrote it (doc/accuracy-table.md), line for line.
# Usage: check-readme-table.sh README TABLE
set -euo pipefail
readme=$1
table=$2
[ -s "$table" ] || { echo "no table at $table" >&2; exit 1; }
missing=0
while IFS= read -r line; do
  if ! grep -qxF -- "$line" "$readme"; then
    echo "README lacks this line of $table: $line" >&2
    missing=1
  fi
done <"$table"
[ "$missing" -eq 0 ] && echo "the README shows $table as it is"
exit "$missing"
