#!/usr/bin/env bash
# Makes doc/screen.png: a picture of DUNAX on a real terminal. DUNAX runs in
# an 80 x 25 tmux pane; an xterm under Xvfb shows that pane; the keys are
# typed through tmux, the pane is checked to show what is expected, and the
# xterm window is captured with ImageMagick's import.
# The table: mode G, English units, 1 MHz, 190 mV/m at 1 mi, 8 mmho/m,
# dielectric constant 15, at 5, 10, 20, 40 and 60 miles; 60 mi lies beyond
# the flat-earth distance (49.71 mi at 1 MHz) and is marked "*".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh g++ cmake ninja-build libncurses-dev tmux xterm xvfb imagemagick \
  fonts-dejavu-core
cmake -S . -B build/screenshot -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNAX_TESTS=OFF \
  -DDUNAX_BENCH=OFF >/dev/null
cmake --build build/screenshot --target dunax
dunax=$PWD/build/screenshot/dunax
out=$PWD/doc/screen.png

work=$(mktemp -d)
sock="$work/tmux.sock"
xvfb_pid=""
xterm_pid=""
cleanup() {
  [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
  tmux -S "$sock" kill-server 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cat >"$work/tmux.conf" <<'CONF'
set -g status off
set -g default-terminal screen
CONF
tmux -S "$sock" -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s dunax \
  "LANG=C.UTF-8 '$dunax'; sleep 60"

pane() { tmux -S "$sock" capture-pane -p -t dunax; }
row() { pane | sed -n "${1}p"; }
wait_for() {  # wait_for DESCRIPTION COMMAND...: polls for up to 20 s
  local what=$1
  shift
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.1
  done
  echo "--- the pane:" >&2
  pane >&2
  echo "timed out waiting for $what" >&2
  exit 1
}
row_is() { [ "$(row "$1" | sed 's/ *$//')" = "$2" ]; }
row_has() { row "$1" | grep -qF -- "$2"; }
keys() { tmux -S "$sock" send-keys -t dunax -l -- "$1"; }
enter() { tmux -S "$sock" send-keys -t dunax Enter; }

# The terminal that is photographed: an xterm on a virtual X display,
# attached to the pane.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
display_ready() { [ -s "$work/display" ]; }
wait_for "Xvfb" display_ready
export DISPLAY=":$(cat "$work/display")"
LANG=C.UTF-8 xterm -title dunax-screen -geometry 80x25 -fa "DejaVu Sans Mono" -fs 13 \
  -bg black -fg "#d8d8d8" -cr "#d8d8d8" -b 10 +sb -u8 \
  -e sh -c 'printf %s "$WINDOWID" >"$1"; exec tmux -S "$2" attach -t dunax' sh "$work/window" "$sock" \
  >"$work/xterm.log" 2>&1 &
xterm_pid=$!
window_known() { [ -s "$work/window" ]; }
wait_for "the xterm window" window_known
window=$(cat "$work/window")
client_attached() { [ -n "$(tmux -S "$sock" list-clients -t dunax 2>/dev/null)" ]; }
wait_for "the xterm to attach" client_attached

wait_for "the mode prompt" row_has 5 "<Q>uit:"
keys G
wait_for "the unit prompt" row_has 6 "r<S>art:"
keys M
wait_for "the label prompt" row_has 4 "Label:"
keys "1 kW, quarter wave, over good ground"
enter
wait_for "the first row" row_has 7 "FLD Strngth"

line=10
for dist in 5 10 20 40 60; do
  for value in 1 190 8 15 "$dist"; do
    keys "$value"
    enter
  done
  # The row is done when the after-row key box stands and the result is printed.
  wait_for "row $line" row_has 10 "+--[ ]--+"
  result_printed() { row "$line" | cut -c53-66 | grep -q '[0-9]'; }
  wait_for "the result of row $line" result_printed
  [ "$dist" = 60 ] || enter
  line=$((line + 1))
done

# What the picture must show.
marker=$(row 14 | cut -c52)
[ "$marker" = "*" ] || { pane >&2; echo "no flat-earth marker at column 52 of row 14" >&2; exit 1; }
for r in 10 11 12 13; do
  [ "$(row "$r" | cut -c52)" = " " ] || { pane >&2; echo "row $r is marked but lies within the flat earth" >&2; exit 1; }
done
row_has 14 "60.000" || { pane >&2; echo "row 14 is not the 60-mile row" >&2; exit 1; }
pane >"$work/pane.txt"
sleep 1  # let the xterm draw the last of it
timeout 30 import -window "$window" "$out"
echo "wrote $out; the screen it shows:"
cat "$work/pane.txt"
