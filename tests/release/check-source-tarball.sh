#!/usr/bin/env bash
# The source as a user gets it: the tarball unpacks into NAME/ alone, holds
# the licence, the release notes and the debian/ folder, and builds dunax
# with the README's release build, without a compiler warning, which
# installs a dunax that runs.
# Usage: check-source-tarball.sh TARBALL NAME
set -euo pipefail
tarball=$(realpath "$1")
name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

outside=$(tar -tzf "$tarball" | grep -v "^$name/" || true)
[ -z "$outside" ] || fail "the tarball has entries outside $name/: $outside"
tar -xzf "$tarball" -C "$work"
cd "$work/$name"
for file in CMakeLists.txt LICENSE NEWS.md README.md debian/control doc/dunax.1; do
  [ -f "$file" ] || fail "the tarball has no $file"
done
for folder in build dist; do
  [ ! -e "$folder" ] || fail "the tarball holds $folder/"
done
echo "ok: the tarball unpacks into $name/ with the licence, the notes and debian/"

{
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNAX_TESTS=OFF -DDUNAX_BENCH=OFF &&
    cmake --build build/release -j 4 && cmake --install build/release --prefix "$work/prefix"
} >"$work/build.log" 2>&1 || {
  tail -30 "$work/build.log" >&2
  fail "the README's release build of $name"
}
if grep -E -B2 -A12 'warning:' "$work/build.log" >&2; then
  fail "the README's release build of $name prints a compiler warning"
fi
[ -x "$work/prefix/bin/dunax" ] || fail "the release build installs no bin/dunax"
# Without a terminal the program says so and ends: it runs.
refusal=$("$work/prefix/bin/dunax" </dev/null 2>&1 >/dev/null) && fail "bin/dunax started without a terminal"
[ "$refusal" = "dunax: standard input and output must be a terminal" ] || fail "bin/dunax without a terminal: $refusal"
echo "ok: the README's release build of $name builds and installs dunax"
