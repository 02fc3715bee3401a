#!/usr/bin/env bash
# Builds DUNAX and starts it in this terminal, with any options given.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake ninja-build libncurses-dev
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNAX_TESTS=OFF -DDUNAX_BENCH=OFF >/dev/null
cmake --build build/release --target dunax
exec build/release/dunax "$@"
