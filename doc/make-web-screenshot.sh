#!/usr/bin/env bash
# Makes doc/web-screen.png: the web page built with emscripten, a table typed
# into it in Debian's chromium, and the window captured by playwright-core.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh emscripten chromium fonts-dejavu-core
command -v npm >/dev/null || scripts/ensure-packages.sh nodejs npm
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
emcmake cmake -S . -B build/web -G Ninja >/dev/null
cmake --build build/web --target dunax
node doc/web-screenshot.mjs build/web/dunax.html doc/web-screen.png
