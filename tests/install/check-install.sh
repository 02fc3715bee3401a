#!/usr/bin/env bash
# Installs a built tree the two usual ways, under a prefix and staged through
# DESTDIR, and checks what a user then has: the program, which starts on a
# real terminal (tmux) to its first prompt and quits with status 0 on Q, and
# the manual page dunax(1), which man finds by name.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
sock="$work/tmux.sock"
cleanup() {
  tmux -S "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# 1. Under a prefix.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log" >&2
  fail "cmake --install --prefix failed"
}
bin="$prefix/bin/dunax"
man_page="$prefix/share/man/man1/dunax.1"
[ -x "$bin" ] || fail "no executable $bin"
[ -f "$man_page" ] || fail "no manual page $man_page"
cmp -s "$man_page" "$build/doc/dunax.1" || fail "$man_page differs from the build's doc/dunax.1"
rendered=$(MANWIDTH=80 man -M "$prefix/share/man" 1 dunax 2>"$work/man.err" | sed 's/.\x08//g')
[ -s "$work/man.err" ] && { cat "$work/man.err" >&2; fail "man dunax printed warnings"; }
grep -q '^NAME' <<<"$rendered" || fail "man -M $prefix/share/man dunax shows no NAME section"
grep -q 'dunax .* flat-earth ground-wave field strength' <<<"$rendered" ||
  fail "man dunax does not show the page's name line"
echo "ok: prefix install gives bin/dunax and share/man/man1/dunax.1, found by man"

# 2. Staged with DESTDIR: everything lands under the stage, nothing at the prefix itself.
stage="$work/stage"
staged_prefix=/opt/dunax-install-check-$$
DESTDIR="$stage" cmake --install "$build" --prefix "$staged_prefix" >"$work/destdir.log" || {
  cat "$work/destdir.log" >&2
  fail "DESTDIR install failed"
}
[ -x "$stage$staged_prefix/bin/dunax" ] || fail "no executable under DESTDIR at $stage$staged_prefix/bin/dunax"
[ -f "$stage$staged_prefix/share/man/man1/dunax.1" ] || fail "no manual page under DESTDIR"
[ -e "$staged_prefix" ] && fail "the DESTDIR install wrote to $staged_prefix itself"
echo "ok: DESTDIR install stays under the stage"

# 3. The installed program on a real terminal: an 80 x 25 tmux pane.
prompt=' Find <G>round-wave FIELD, <E>ffective Field, <H>elp, or <Q>uit:'
cat >"$work/tmux.conf" <<'CONF'
set -g status off
set -g default-terminal screen
CONF
# A run from another directory, with PATH not pointing at the build tree.
tmux -S "$sock" -f "$work/tmux.conf" new-session -d -x 80 -y 25 -c / \
  "LANG=C.UTF-8 '$bin'; echo \$? >'$work/status'; sleep 30"

screen_now() { tmux -S "$sock" capture-pane -p -t 0; }
wait_for() {  # wait_for DESCRIPTION COMMAND...: polls for up to 20 s
  local what=$1
  shift
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.1
  done
  echo "--- the pane:" >&2
  screen_now >&2 || true
  fail "timed out waiting for $what"
}
prompt_on_row_5() { [ "$(screen_now | sed -n 5p | sed 's/ *$//')" = "$prompt" ]; }
wait_for "the mode prompt on row 5" prompt_on_row_5
title=$(screen_now | sed -n 1p)
[[ $title == "DUNAX +++ Flat Earth Ground-wave Field Strength for MF Waves +++"* ]] ||
  fail "row 1 is not the title: $title"
echo "ok: the installed dunax shows its title and the mode prompt on row 5"

tmux -S "$sock" send-keys -t 0 Q
wait_for "dunax to end after Q" test -s "$work/status"
status=$(cat "$work/status")
[ "$status" = 0 ] || fail "dunax ended with status $status after Q, not 0"
echo "ok: Q at the mode prompt ends the installed dunax with status 0"
