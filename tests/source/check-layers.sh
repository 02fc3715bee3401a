#!/usr/bin/env bash
# The dependency rule of the three rooms: the table uses the console and the
# propagation calculation; the propagation calculation uses neither of the
# others, and the console does not use the table. Checked on the includes
# and on the libraries each room links.
#   check-layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"
status=0
forbid() {  # ROOM PATTERN WHAT
  local hits
  hits=$(grep -rnE "$2" "src/$1" || true)
  if [ -n "$hits" ]; then
    echo "src/$1 must not use $3:"
    echo "$hits"
    status=1
  fi
}
forbid propagation '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(console|table)/' "the console or the table"
forbid propagation 'dunax_(console|curses|device|terminal|web|windows_console|table)' "the console or the table"
forbid console '^[[:space:]]*#[[:space:]]*include[[:space:]]*"table/' "the table"
forbid console 'dunax_table' "the table"
[ $status -eq 0 ] && echo "the propagation calculation and the console use nothing of the rooms above them"
exit $status
