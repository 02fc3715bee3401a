#!/usr/bin/env bash
# Checks that every figure of the README with a unit of the calculation
# (mV/m, mmho/m, MHz, km, mi, dB, %, kW) stands in the manual page too, as
# man renders it: the manual page is the full reference, so a figure that
# the README gives and the page lacks, or gives otherwise, is a
# contradiction.
# Usage: check-shared-figures.sh README PAGE
set -euo pipefail
readme=$1
page=$2
rendered=$(MANWIDTH=1000 man -l "$page" 2>/dev/null | sed "s/.\x08//g" | tr -s ' \t\n' ' ')
# A number, one blank at most, a unit; the README's line breaks count as
# blanks, and its HTML (the pictures' sizes and alternative texts) is left out.
figures=$(tr -s ' \n' ' ' <"$readme" | sed 's/<[^>]*>//g' |
  grep -oE '[0-9][0-9,]*(\.[0-9]+)? ?(mV/m|mmho/m|MHz|km|mi|miles|dB|%|kW)\b|[0-9][0-9,]*(\.[0-9]+)? ?%' |
  sort -u)
missing=0
while IFS= read -r figure; do
  [ -n "$figure" ] || continue
  if ! grep -qF -- "$figure" <<<"$rendered"; then
    echo "the README gives \"$figure\"; $page does not" >&2
    missing=1
  fi
done <<<"$figures"
[ "$missing" -eq 0 ] && echo "every figure of $readme with a unit is in $page too"
exit "$missing"
