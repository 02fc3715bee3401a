#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake ninja-build libncurses-dev libgtest-dev libbenchmark-dev \
  libcerf-dev tmux locales man-db groff-base python3-minimal
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
# The soak and the fuzz-corpus replay, in a build of their own with
# AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build/soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUNAX_SANITIZE=ON -DDUNAX_BENCH=OFF >/dev/null
cmake --build build/soak --target soak_checks
ctest --test-dir build/soak --output-on-failure -L soak
# The Windows build: cross-compiled with mingw-w64, its headless tests and
# dunax.exe in a tmux pane run under wine, in a wine prefix of its own.
scripts/ensure-packages.sh g++-mingw-w64-x86-64-posix wine64 googletest
cmake -S . -B build/windows-test -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DDUNAX_TESTS=ON >/dev/null
cmake --build build/windows-test
ctest --test-dir build/windows-test --output-on-failure -j "$(nproc)"
