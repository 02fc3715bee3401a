#!/usr/bin/env bash
# Builds DUNAX's web page, build/web/dunax.html, and serves it on localhost
# for a look (PORT, 8080 unless set). The page is one file: deploying it is
# copying it to any static web host, or opening it from disk.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh emscripten cmake ninja-build python3-minimal
# The closure compiler that minifies the page's JavaScript, as the release
# has it: pinned in that folder's package-lock.json and installed as
# scripts/test.sh does. Without it the page still builds, but larger; the
# configure then says so, and nothing else of its output is shown.
command -v npm >/dev/null || scripts/ensure-packages.sh nodejs npm
(cd src/console/devices/web && npm ci --no-audit --no-fund --loglevel=error) ||
  echo "web.sh: npm ci in src/console/devices/web failed" >&2
emcmake cmake -S . -B build/web -G Ninja | { grep 'closure compiler' >&2 || true; }
cmake --build build/web --target dunax
# Serve a folder that holds the one file and nothing else of the build.
site=build/web-site
mkdir -p "$site"
cp build/web/dunax.html "$site/index.html"
port="${PORT:-8080}"
echo "DUNAX: http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
