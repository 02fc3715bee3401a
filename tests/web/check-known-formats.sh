#!/usr/bin/env bash
# The page's compiler, clang, rejects a literal format with a conversion the
# program's formatter does not know, in formatted and in print, and takes
# the ones it knows.
#   check-known-formats.sh SOURCE_DIR CXX
set -euo pipefail
src=$1/src
cxx=$2
compile() {  # CALL
  printf '#include "console/console.h"\nvoid f() { %s; }\n' "$1" |
    "$cxx" -std=c++20 -fsyntax-only -I "$src" -x c++ - 2>&1
}
status=0
for call in 'dunax::formatted("%d|%-+5.2f|%s|%c|%.*e|%%", 1, 2.0, "", 1, 3, 1.0)' 'dunax::print("%02d/%8.2f", 1, 2.0)'; do
  if ! out=$(compile "$call"); then
    printf 'rejected: %s\n%s\n' "$call" "$out"
    status=1
  fi
done
for call in 'dunax::formatted("%ld", 1L)' 'dunax::formatted("%d|%g", 1, 2.0)' 'dunax::print("%x", 1u)'; do
  if out=$(compile "$call"); then
    printf 'accepted: %s\n' "$call"
    status=1
  elif ! grep -q "a conversion the formatter does not know" <<<"$out"; then
    printf 'rejected for another reason: %s\n%s\n' "$call" "$out"
    status=1
  fi
done
[ $status -eq 0 ] && echo "literal formats checked at compile time"
exit $status
