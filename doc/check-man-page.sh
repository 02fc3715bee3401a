#!/usr/bin/env bash
# Checks that a manual page renders through man and groff without a single
# warning, that it has the sections a reader looks for, and that its footer
# names this VERSION.
# Usage: check-man-page.sh PAGE VERSION
set -euo pipefail
page=$1
version=$2
[ -s "$page" ] || { echo "no manual page at $page" >&2; exit 1; }
status=0

footer=$(sed -n 's/^\.TH DUNAX 1 "[^"]*" "\([^"]*\)".*/\1/p' "$page")
if [ "$footer" != "DUNAX $version" ]; then
  echo "$page: its footer says \"$footer\", not \"DUNAX $version\" (the version in CMakeLists.txt)" >&2
  status=1
fi

# man(1) as a reader runs it, with every groff warning switched on.
text=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$text" "$errors"' EXIT
if ! MANWIDTH=80 man --warnings -l "$page" 2>"$errors" | sed "s/.\x08//g" >"$text"; then
  echo "man -l failed on $page" >&2
  status=1
fi
if [ -s "$errors" ]; then
  echo "man --warnings -l $page printed:" >&2
  cat "$errors" >&2
  status=1
fi

# groff itself, through the preprocessors that the page asks for.
if ! groff_out=$(groff -t -man -ww -z "$page" 2>&1) || [ -n "$groff_out" ]; then
  echo "groff -t -man -ww -z $page printed:" >&2
  echo "$groff_out" >&2
  status=1
fi

# No line of the rendered page runs past 80 columns (counted in characters).
width=$(LC_ALL=C.UTF-8 wc -L <"$text")
if [ "$width" -gt 80 ]; then
  echo "the rendered page is $width columns wide at MANWIDTH=80" >&2
  status=1
fi

for section in NAME SYNOPSIS DESCRIPTION USAGE "RANGES AND MESSAGES" "FLAT-EARTH DISTANCE" \
  METHOD ACCURACY "EXIT STATUS" ENVIRONMENT TERMINAL; do
  if ! grep -qx "$section" "$text"; then
    echo "section $section missing from the rendered page" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "$page renders cleanly"
exit "$status"
