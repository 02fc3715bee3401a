#!/usr/bin/env bash
# Checks that a document shows a table as its measurement last wrote it
# (doc/accuracy-table.md, doc/smooth-earth-table.md), line for line.
# Usage: check-table-shown.sh DOCUMENT TABLE
set -euo pipefail
document=$1
table=$2
[ -s "$table" ] || { echo "no table at $table" >&2; exit 1; }
missing=0
while IFS= read -r line; do
  if ! grep -qxF -- "$line" "$document"; then
    echo "$document lacks this line of $table: $line" >&2
    missing=1
  fi
done <"$table"
[ "$missing" -eq 0 ] && echo "$document shows $table as it is"
exit "$missing"
