#!/bin/sh
# Runs a Windows program under wine64 in the given wine prefix, which is made
# on first use; nothing is taken from the user's own ~/.wine. Without a
# program it only makes the prefix.
#   wine-run.sh PREFIX [PROGRAM [ARGUMENT...]]
set -eu
prefix=$1
shift
wine=/usr/lib/wine/wine64  # Debian's wine64 package keeps it and its server off PATH
wineserver=/usr/lib/wine/wineserver64
if [ ! -x "$wine" ]; then
  echo "wine-run.sh: $wine is missing (Debian package wine64)" >&2
  exit 1
fi
export WINEPREFIX="$prefix" WINEDEBUG=-all
# Without address randomisation: wine64 is loaded at a fixed address, and a
# randomised heap after it can land on the page that wine must map at
# 0x7ffe0000 for every Windows process, which then fails to start ("failed to
# map the shared user data", exit status 1, about one start in a thousand).
norandom=
if setarch -R true 2>/dev/null; then
  norandom="setarch -R"
fi
# No Mono or Gecko: a console program needs neither, and nothing is fetched.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -e "$prefix/.made" ]; then
  mkdir -p "$(dirname "$prefix")"
  # Tests start in parallel: one of them makes the prefix, the others wait.
  flock "$prefix.lock" sh -c '
    [ -e "$WINEPREFIX/.made" ] && exit 0
    # wineboot returns before the processes it started have settled the
    # prefix; a program started meanwhile may get no keys.
    $1 wineboot -i >"$WINEPREFIX.log" 2>&1 && "$2" -w && touch "$WINEPREFIX/.made"' sh "$norandom $wine" "$wineserver" || {
    echo "wine-run.sh: wineboot -i failed in $prefix:" >&2
    cat "$prefix.log" >&2
    exit 1
  }
fi
[ $# -eq 0 ] || exec $norandom "$wine" "$@"
