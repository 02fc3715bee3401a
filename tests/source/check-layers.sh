#!/usr/bin/env bash
# The dependency rule of the three rooms: the table uses the console and the
# propagation calculation; the propagation calculation uses neither of the
# others, and the console does not use the table. Inside the console, the
# services never use a device, and a device uses only the seam (device.h,
# screen.h, keys.h, program-end.h, row-plot.h), what the devices share and its
# own folder. The fit uses the calculation and the SVG writer only, and the
# SVG writer nothing. Checked on the includes and on the libraries each room links.
#   check-layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"
status=0
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"'
report() {  # WHERE WHAT HITS
  if [ -n "$3" ]; then
    echo "$1 must not use $2:"
    echo "$3"
    status=1
  fi
}
forbid() {  # ROOM PATTERN WHAT
  report "src/$1" "$3" "$(grep -rnE "$2" "src/$1" || true)"
}
forbid propagation "$include"'(console|table)/' "the console or the table"
forbid propagation 'dunax_(console|curses|device|terminal|web|windows_console|table|scripted|key_decoder)' \
  "the console or the table"
forbid console "$include"'table/' "the table"
forbid console 'dunax_table' "the table"
# The fit is pure like the calculation it uses, and the SVG writer knows no radio.
forbid fit "$include"'(console|table|records|main|row|numbers)/' "the console, the table, the row or the records"
forbid fit 'dunax_(console|device|table|row|records|main|numbers)' "the console, the table, the row or the records"
forbid svg "$include"'(console|table|records|main|row|numbers|propagation|fit)/' "anything of the program's"

# The services: the console's files outside devices/.
services=$(find src/console -path src/console/devices -prune -o -type f -print)
# shellcheck disable=SC2086
report "the console's services" "a device" "$(grep -HnE "$include"'console/devices/' $services || true)"

# Each device: only the seam, the shared device files and its own folder.
seam='console/(device|screen|keys|program-end|row-plot)\.h"'
shared='console/devices/[^/]+\.h"'
for folder in src/console/devices src/console/devices/*/; do
  folder=${folder%/}
  if [ "$folder" = src/console/devices ]; then
    files=$(find "$folder" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \))
    own='^$'
  else
    files=$(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \))
    own="console/devices/$(basename "$folder")/"
  fi
  # shellcheck disable=SC2086
  hits=$(grep -HnE "$include"'(console|table|propagation)/' $files | grep -vE "\"($seam|$shared)" |
    grep -vE "\"$own" || true)
  report "$folder" "anything but the seam, the shared device files and its own folder" "$hits"
done
[ $status -eq 0 ] && echo "the propagation calculation, the fit and the console use nothing of the rooms above them;" \
  "the console's services use no device; each device uses only the seam, the shared device files and its own folder"
exit $status
