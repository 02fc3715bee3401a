#!/usr/bin/env bash
# The Windows zip as a user gets it: dunax.exe, README.txt and LICENSE.txt,
# the texts with Windows line ends; unpacked in a fresh folder, its dunax.exe
# runs under wine from the first prompt into a table, and quits on Q.
# Usage: check-windows-zip.sh ZIP SOURCE_DIR WINE_RUN PREFIX CONSOLE_OWNER
set -euo pipefail
zip=$(realpath "$1")
source_dir=$(cd "$2" && pwd)
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

python3 - "$zip" "$work/unpacked" <<'PY' || fail "the zip's entries"
import sys, zipfile
wanted = ["dunax.exe", "README.txt", "LICENSE.txt"]
with zipfile.ZipFile(sys.argv[1]) as archive:
    names = archive.namelist()
    if names != wanted:
        sys.exit(f"the zip holds {names}, not {wanted}")
    for name in wanted[1:]:
        text = archive.read(name)
        if text.count(b"\n") == 0 or text.count(b"\r\n") != text.count(b"\n") or text.count(b"\r") != text.count(b"\n"):
            sys.exit(f"{name} does not have CR LF line ends throughout")
    archive.extractall(sys.argv[2])
PY
grep -q '^Copyright (c) 2026 The DUNAX developers' "$work/unpacked/LICENSE.txt" || fail "LICENSE.txt is not the licence"
echo "ok: the zip holds dunax.exe, README.txt and LICENSE.txt, the texts in CR LF"

python3 "$source_dir/tests/windows/wine_cases.py" "$@" "$work/unpacked/dunax.exe" start-and-keys ||
  fail "the unpacked dunax.exe under wine"
