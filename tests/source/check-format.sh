#!/usr/bin/env bash
# Every C and C++ source of the tree is formatted as .clang-format says.
#   check-format.sh SOURCE_DIR CLANG_FORMAT
set -euo pipefail
cd "$1"
clang_format=$2
mapfile -t checked < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
"$clang_format" --dry-run -Werror "${checked[@]}"
echo "${#checked[@]} files formatted as .clang-format says"
