#!/usr/bin/env bash
# The layer check catches a break of each of its rules: on a copy of src/,
# each case injects one use that its rule forbids and expects the check to
# fail and to name the room and what it must not use; the copy as it is
# passes.
#   check-layers-catches.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
check=$source_dir/tests/source/check-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# FILE | LINE TO APPEND | WHAT THE CHECK MUST SAY
cases=(
  'src/row/row.cpp|#include "table/messages.h"|src/row must not use table/'
  'src/row/row.cpp|#include "console/console.h"|src/row must not use console/'
  'src/records/batch.cpp|#include "console/console.h"|src/records must not use console/'
  'src/records/row-log.h|#include "table/main-loop.h"|src/records must not use table/'
  'src/table/main-loop.cpp|#include "records/csv.h"|src/table must not use records/'
  'src/numbers/number-format.cpp|#include "propagation/path.h"|src/numbers must not use propagation/'
  'src/numbers/whole-number.h|#include "row/row.h"|src/numbers must not use row/'
  'src/records/CMakeLists.txt|target_link_libraries(dunax_records PUBLIC dunax_console)|src/records must not use dunax_(console'
  'src/console/help.cpp|#include "table/messages.h"|src/console must not use table/'
  'src/propagation/path.cpp|#include "numbers/number-format.h"|src/propagation must not use numbers/'
)

fresh_copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/tests/source"
  mkdir "$work/tree/src"
  tar -C "$source_dir/src" --exclude=node_modules -cf - . | tar -C "$work/tree/src" -xf -
}

fresh_copy
if ! "$check" "$work/tree" >"$work/out" 2>&1; then
  echo "the check fails on the sources as they are:"
  cat "$work/out"
  status=1
fi
for entry in "${cases[@]}"; do
  IFS='|' read -r file line says <<<"$entry"
  fresh_copy
  printf '%s\n' "$line" >>"$work/tree/$file"
  if "$check" "$work/tree" >"$work/out" 2>&1; then
    echo "not caught: $line in $file"
    status=1
  elif ! grep -qF "$says" "$work/out"; then
    echo "caught, but not as \"$says\": $line in $file"
    cat "$work/out"
    status=1
  else
    echo "caught: $line in $file ($says)"
  fi
done
exit $status
