#!/usr/bin/env bash
# The Debian package as a user gets it: lintian finds no error and no
# warning; it holds the program, its manual page and its docs, with no build
# path and no test file; installed by apt-get, /usr/bin/dunax runs on a real
# terminal (tmux) through a worked row and man shows dunax(1); purged,
# nothing of it is left.
# Usage: check-debian-package.sh DEB VERSION SOURCE_DIR
set -euo pipefail
deb=$(realpath "$1")
version=$2
source_dir=$(cd "$3" && pwd)
work=$(mktemp -d)
installed=no
cleanup() {
  [ "$installed" = no ] || dpkg_when_free --purge dunax >/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

# dpkg waits for no lock of its own: another install may be running.
dpkg_when_free() {
  for _ in $(seq 300); do
    $sudo dpkg "$@" 2>"$work/dpkg.err" && return 0
    grep -q 'lock' "$work/dpkg.err" || break
    sleep 2
  done
  cat "$work/dpkg.err" >&2
  return 1
}

if dpkg-query -W -f='${Status}' dunax 2>/dev/null | grep -q "installed"; then
  fail "a dunax package is installed already; this test installs and purges its own"
fi

# lintian's own note on running as root is no tag.
lintian --pedantic -I "$deb" 2>&1 | grep -v '^running with root privileges' >"$work/lintian" || true
cat "$work/lintian"
grep -q '^[EW]:' "$work/lintian" && fail "lintian reports an error or a warning"
echo "ok: lintian --pedantic -I shows no error and no warning"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/files"
sort >"$work/wanted" <<'FILES'
./usr/bin/dunax
./usr/share/doc/dunax/NEWS.md.gz
./usr/share/doc/dunax/README.md.gz
./usr/share/doc/dunax/changelog.Debian.gz
./usr/share/doc/dunax/copyright
./usr/share/doc/dunax/page-and-wine.md.gz
./usr/share/lintian/overrides/dunax
./usr/share/man/man1/dunax.1.gz
FILES
diff -u "$work/wanted" "$work/files" || fail "the package's files are not the program, its page and its docs"
dpkg-deb -x "$deb" "$work/unpacked"
if grep -rlF -e "$source_dir" -e obj-x86_64-linux-gnu "$work/unpacked"; then
  fail "the files above name the build's paths"
fi
echo "ok: the package holds the program, its page and its docs, and names no build path"

$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get install $deb failed"; }
installed=yes
dpkg-query -L dunax >"$work/installed"
installed_version=$(dpkg-query -W -f='${Version}' dunax)
[ "$installed_version" = "$version-1" ] || fail "installed version $installed_version, not $version-1"
echo "ok: apt-get install gives dunax $installed_version"

python3 "$source_dir/tests/terminal/terminal_cases.py" /usr/bin/dunax rows || fail "the installed /usr/bin/dunax in tmux"

rendered=$(MANWIDTH=80 man dunax 2>"$work/man.err" | sed 's/.\x08//g')
[ -s "$work/man.err" ] && { cat "$work/man.err" >&2; fail "man dunax printed warnings"; }
grep -Eq '^ *dunax +- +flat-earth ground-wave field strength' <<<"$rendered" || fail "man dunax shows no name line"
grep -q "^DUNAX $version " <<<"$rendered" || fail "man dunax's footer does not name DUNAX $version"
echo "ok: man dunax shows the page of DUNAX $version"

dpkg_when_free --purge dunax >/dev/null || fail "dpkg --purge dunax failed"
installed=no
dpkg-query -W -f='${Status}' dunax 2>/dev/null | grep -q "installed" && fail "dunax is still installed"
# What is left must belong to another package (/usr/bin and the like).
while read -r path; do
  [ "$path" != /. ] && [ -e "$path" ] || continue
  dpkg-query -S "$path" >/dev/null 2>&1 || fail "$path is left after the purge"
done <"$work/installed"
echo "ok: dpkg --purge leaves nothing of dunax"
