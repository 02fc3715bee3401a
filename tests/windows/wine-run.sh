#!/bin/sh
# Runs a Windows program under wine64 in the given wine prefix, which is made
# on first use; nothing is taken from the user's own ~/.wine.
#   wine-run.sh PREFIX PROGRAM [ARGUMENT...]
set -eu
prefix=$1
shift
wine=/usr/lib/wine/wine64  # Debian's wine64 package keeps it off PATH
export WINEPREFIX="$prefix" WINEDEBUG=-all
# No Mono or Gecko: a console program needs neither, and nothing is fetched.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -e "$prefix/.made" ]; then
  mkdir -p "$(dirname "$prefix")"
  # Tests start in parallel: one of them makes the prefix, the others wait.
  flock "$prefix.lock" sh -c '
    [ -e "$WINEPREFIX/.made" ] && exit 0
    "$1" wineboot -i >"$WINEPREFIX.log" 2>&1 && touch "$WINEPREFIX/.made"' sh "$wine"
fi
exec "$wine" "$@"
