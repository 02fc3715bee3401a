#!/usr/bin/env bash
# Every C and C++ source of the tree is formatted as .clang-format says.
#   check-format.sh SOURCE_DIR CLANG_FORMAT
set -euo pipefail
cd "$1"
clang_format=$2
# Files and folders that still wait for their one formatting pass: run
# clang-format -i on them and take them off this list.
not_yet=(
  bench/
  src/console/terminal.cpp
  src/propagation/path.cpp
  src/propagation/path.h
  tests/propagation/
  tests/table/analysis_row_test.cpp
)
checked=()
while IFS= read -r f; do
  for skip in "${not_yet[@]}"; do [[ $f == "$skip"* ]] && continue 2; done
  checked+=("$f")
done < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
"$clang_format" --dry-run -Werror "${checked[@]}"
echo "${#checked[@]} files formatted as .clang-format says"
