#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# The release that the last step makes, checked by the tests labelled release.
release_dir="-DDUNAX_RELEASE_DIR=$PWD/dist"
# ncurses-term: every terminfo entry, not a bare system's few dozen, for the
# test that decodes every installed entry's keys.
scripts/ensure-packages.sh g++ cmake ninja-build libncurses-dev ncurses-term libgtest-dev libbenchmark-dev \
  libcerf-dev tmux locales man-db groff-base python3-minimal clang-format
# Chromium and playwright-core (which downloads no browser) before the first
# build is configured: the page's cases use them, and so does the native
# build's case of the fit's plot.
scripts/ensure-packages.sh emscripten chromium fonts-dejavu-core
command -v npm >/dev/null || scripts/ensure-packages.sh nodejs npm
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUNAX_TESTS=ON -DDUNAX_BENCH=ON "$release_dir" >/dev/null
cmake --build build/test
# Every ctest call below gives each test without a TIMEOUT of its own a limit
# too, so that no test can keep the run from ending; one past its limit fails
# with its name.
# Everything but the soak, which runs below under the sanitizers.
ctest --test-dir build/test --output-on-failure --timeout 600 -j "$(nproc)" -LE "soak|release"
# The soak and the fuzz-corpus replay, in a build of their own with
# AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build/soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUNAX_SANITIZE=ON -DDUNAX_TESTS=ON \
  -DDUNAX_BENCH=OFF >/dev/null
cmake --build build/soak --target soak_checks
ctest --test-dir build/soak --output-on-failure --timeout 600 -L soak
# The web page: built with emscripten, its cases run in Debian's chromium
# through playwright-core, installed above.
# The closure compiler that shrinks the page's JavaScript (the page builds without it too).
(cd src/console/devices/web && npm ci --no-audit --no-fund --loglevel=error)
emcmake cmake -S . -B build/web -G Ninja "$release_dir" >/dev/null
cmake --build build/web
ctest --test-dir build/web --output-on-failure --timeout 600 -j 4 -LE release
# The Windows build: cross-compiled with mingw-w64, its headless tests and
# dunax.exe in a tmux pane run under wine, in a wine prefix of its own.
scripts/ensure-packages.sh g++-mingw-w64-x86-64-posix wine64 googletest
cmake -S . -B build/windows-test -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DDUNAX_TESTS=ON \
  "$release_dir" >/dev/null
cmake --build build/windows-test
ctest --test-dir build/windows-test --output-on-failure --timeout 600 -j "$(nproc)" -LE release
# The release, from the tracked files as they are: each part checked as a
# user gets it by the build of its platform, then the same bytes from two
# fresh clones of the last commit.
scripts/ensure-packages.sh debhelper dpkg-dev fakeroot lintian git
scripts/release.sh --worktree
for build in build/test build/web build/windows-test; do
  ctest --test-dir "$build" --output-on-failure --timeout 900 -L release
done
scripts/check-reproducible.sh
