#!/usr/bin/env bash
# Builds the release of one commit twice, in two clones at different paths
# and at different times, and compares every file of their dist/ byte for
# byte. Prints the files and their checksums, or the files that differ.
#   scripts/check-reproducible.sh [COMMIT]    (HEAD unless given)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse "${1:-HEAD}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() {  # build DIR: a fresh clone at DIR, its release made from the commit
  git clone -q --no-hardlinks "$repo" "$1"
  git -C "$1" checkout -q --detach "$commit"
  "$1/scripts/release.sh" >"$1.log" 2>&1 || {
    tail -40 "$1.log" >&2
    echo "check-reproducible.sh: the release in $1 failed" >&2
    exit 1
  }
}
first=$work/first/dunax
second=$work/second/a/longer/path/to/dunax-clone
mkdir -p "$(dirname "$first")" "$(dirname "$second")"
started=$SECONDS
build "$first"
build "$second"
echo "two releases of $commit built in $((SECONDS - started)) s"

differ=0
for file in "$first"/dist/* "$second"/dist/*; do
  name=${file##*/}
  [ -e "$first/dist/$name" ] && [ -e "$second/dist/$name" ] || {
    echo "only in one release: $name"
    differ=1
  }
done
for file in "$first"/dist/*; do
  name=${file##*/}
  [ -e "$second/dist/$name" ] || continue
  if cmp -s "$file" "$second/dist/$name"; then
    echo "same: $(sha256sum "$file" | cut -c1-16)  $name"
  else
    echo "DIFFERENT: $name"
    differ=1
  fi
done
[ "$differ" -eq 0 ] && echo "the two releases are byte for byte identical"
exit "$differ"
