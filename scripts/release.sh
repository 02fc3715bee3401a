#!/usr/bin/env bash
# Makes a release in dist/ from the tree as committed: the Debian package, the
# Windows zip, the page and the source, with their SHA256SUMS. The version is
# project(dunax VERSION ...) in CMakeLists.txt; the time stamps are the last
# commit's, so that the same commit gives the same bytes.
#   scripts/release.sh              from HEAD, in a clean checkout
#   scripts/release.sh --worktree   from the tracked files as they are (the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/ensure-packages.sh git g++ cmake ninja-build libncurses-dev debhelper dpkg-dev fakeroot \
  emscripten g++-mingw-w64-x86-64-posix groff-base python3-minimal

tree=HEAD
if [ "${1:-}" = --worktree ]; then
  # The tracked files as they are, as a tree of their own, through an index
  # of its own: the checkout and its index stay as they are.
  index=$(mktemp)
  cp "$(git rev-parse --git-path index)" "$index"
  GIT_INDEX_FILE=$index git add -u
  tree=$(GIT_INDEX_FILE=$index git write-tree)
  rm -f "$index"
elif [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: the checkout has uncommitted changes; commit them first (or --worktree)" >&2
  exit 1
fi
version=$(git show "$tree:CMakeLists.txt" | sed -n 's/^project(dunax VERSION \([0-9.]*\) .*/\1/p')
debian_version=$(git show "$tree:debian/changelog" | sed -n '1s/^dunax (\(.*\)-[0-9]*) .*/\1/p')
if [ "$debian_version" != "$version" ]; then
  echo "release.sh: debian/changelog is for $debian_version, CMakeLists.txt says $version: add its entry" >&2
  exit 1
fi
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
jobs=${DUNAX_JOBS:-6}

# Every build from a fresh export of the tree, never from the checkout's own
# files, in a folder of the release's own: build/release is the user's
# (scripts/run.sh and the README's install build there).
work=$root/build/release-parts
rm -rf "$work" dist
mkdir -p "$work" dist
name=dunax-$version
git archive --format=tar --prefix="$name/" "$tree" | tar -x -C "$work"
source=$work/$name

# The source.
git archive --format=tar --prefix="$name/" "$tree" | gzip -9n >"dist/$name.tar.gz"

# The Debian package, built the Debian way from the debian/ folder.
(cd "$source" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b >"$work/deb.log" 2>&1) || {
  tail -40 "$work/deb.log" >&2
  exit 1
}
deb=dunax_${version}-1_amd64.deb
cp "$work/$deb" dist/

# The Windows program and the page: plain builds, installed to take what a
# user gets.
release_build() {  # release_build NAME CONFIGURE...: configures, builds and installs into $work/NAME-install
  local build=$work/$1
  shift
  "$@" -S "$source" -B "$build" -G Ninja >"$build.log" 2>&1 && cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 &&
    cmake --install "$build" --prefix "$build-install" >>"$build.log" 2>&1 || {
    tail -40 "$build.log" >&2
    exit 1
  }
}
release_build windows cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The page as lean as the tests see it: with the pinned closure compiler.
command -v npm >/dev/null || scripts/ensure-packages.sh nodejs npm
(cd "$source/src/console/devices/web" && npm ci --no-audit --no-fund --loglevel=error >"$work/npm.log" 2>&1) || {
  tail -20 "$work/npm.log" >&2
  exit 1
}
release_build web emcmake cmake
# The manual for Windows, which has no man: dunax(1) as plain text for an
# 80-column window, without the terminal's bold and underlining.
groff -t -man -Tutf8 -rLL=78n -rcR=1 -P-cbou "$work/windows-install/share/man/man1/dunax.1" >"$work/MANUAL.txt"
python3 "$source/scripts/release/windows-zip.py" "dist/$name-windows-x86_64.zip" "$work/windows-install/bin/dunax.exe" \
  "$source/scripts/release/windows-readme.txt" "$work/MANUAL.txt" "$source/LICENSE"
install -m 644 "$work/web-install/bin/dunax.html" "dist/$name.html"

(cd dist && sha256sum "$deb" "$name-windows-x86_64.zip" "$name.html" "$name.tar.gz" >SHA256SUMS)
echo "release $version in dist/:"
(cd dist && ls -l)
