#!/usr/bin/env bash
# The Windows zip as a user gets it: one folder, FOLDER/, holding dunax.exe,
# README.txt, MANUAL.txt and LICENSE.txt, the texts with Windows line ends;
# MANUAL.txt is dunax(1) of this VERSION as plain text that Notepad reads,
# and README.txt points to it. Unpacked in a fresh folder, its dunax.exe runs
# under wine from the first prompt into a table, and quits on Q.
# Usage: check-windows-zip.sh ZIP FOLDER VERSION SOURCE_DIR WINE_RUN PREFIX CONSOLE_OWNER
set -euo pipefail
zip=$(realpath "$1")
folder=$2
version=$3
source_dir=$(cd "$4" && pwd)
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

python3 - "$zip" "$folder" "$work/unpacked" <<'PY' || fail "the zip's entries"
import sys, zipfile
zip_path, folder, target = sys.argv[1:4]
files = ["dunax.exe", "README.txt", "MANUAL.txt", "LICENSE.txt"]
wanted = [folder + "/"] + [f"{folder}/{name}" for name in files]
with zipfile.ZipFile(zip_path) as archive:
    names = archive.namelist()
    if names != wanted:
        sys.exit(f"the zip holds {names}, not {wanted}")
    for name in wanted[2:]:
        text = archive.read(name)
        if text.count(b"\n") == 0 or text.count(b"\r\n") != text.count(b"\n") or text.count(b"\r") != text.count(b"\n"):
            sys.exit(f"{name} does not have CR LF line ends throughout")
    archive.extractall(target)
PY
unpacked=$work/unpacked/$folder
grep -q '^Copyright (c) 2026 The DUNAX developers' "$unpacked/LICENSE.txt" || fail "LICENSE.txt is not the licence"
echo "ok: the zip holds $folder/ with dunax.exe, README.txt, MANUAL.txt and LICENSE.txt, the texts in CR LF"

# The manual as Notepad shows it: UTF-8 said by its byte order mark, plain
# text without a terminal's overstriking or escape sequences, 80 columns at
# most; dunax(1) from its heading to its footer of this version.
python3 - "$unpacked/MANUAL.txt" "$version" <<'PY' || fail "MANUAL.txt"
import sys
path, version = sys.argv[1:3]
data = open(path, "rb").read()
if not data.startswith(b"\xef\xbb\xbf"):
    sys.exit("it does not start with UTF-8's byte order mark")
lines = data[3:].decode("utf-8").split("\r\n")
for number, line in enumerate(lines, 1):
    if any(c < " " for c in line):
        sys.exit(f"line {number} holds a control character: {line!r}")
    if len(line) > 80:
        sys.exit(f"line {number} is {len(line)} columns wide")
if not lines[0].startswith("DUNAX(1)"):
    sys.exit(f"it starts with {lines[0]!r}, not dunax(1)'s heading")
footer = [line for line in lines if line.strip()][-1].split()
if footer[:2] != ["DUNAX", version]:
    sys.exit(f"its footer is {footer}, not that of DUNAX {version}")
for wanted in ("NAME", "EXIT STATUS", "ENVIRONMENT"):
    if wanted not in lines:
        sys.exit(f"it has no section {wanted}")
if "0xC000013A" not in " ".join(lines):
    sys.exit("it does not give the exit status of Ctrl-C on Windows")
PY
grep -q 'MANUAL\.txt' "$unpacked/README.txt" || fail "README.txt does not point to MANUAL.txt"
! grep -q 'dunax\.1\|tar\.gz' "$unpacked/README.txt" || fail "README.txt still points into the source"
echo "ok: MANUAL.txt is dunax(1) of $version as plain text, and README.txt points to it"

python3 "$source_dir/tests/windows/wine_cases.py" "$@" "$unpacked/dunax.exe" start-and-keys ||
  fail "the unpacked dunax.exe under wine"
