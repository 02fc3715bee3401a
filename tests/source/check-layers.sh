#!/usr/bin/env bash
# The dependency rule of the rooms: each room of src/ uses only the rooms
# below it in the list of uses, and the standard library:
#   numbers, propagation, svg  nothing of the project;
#   fit                   the propagation calculation and the SVG writer;
#   row                   the propagation calculation and the numbers;
#   console               the numbers;
#   records               the row, the fit, the SVG writer, the propagation calculation and the numbers;
#   table                 the console, the row, the propagation calculation and the numbers;
#   main                  everything.
# So the screen's table and the records never use each other. Inside the
# console, the services never use a device, and a device uses only the seam
# (device.h, screen.h, keys.h, program-end.h, row-plot.h), what the devices
# share and its own folder. Checked on the includes and on the libraries each
# room links.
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

# The libraries each room builds.
declare -A libraries=(
  [numbers]='dunax_numbers'
  [propagation]='dunax_propagation'
  [row]='dunax_row'
  [console]='dunax_(console|device|device_common|curses|terminal|web|windows_console|scripted_device|key_decoder|block_decoder)'
  [svg]='dunax_svg'
  [fit]='dunax_fit'
  [records]='dunax_(records|fit_run)'
  [table]='dunax_table'
  [main]='dunax_main'
)
# The rooms each room may use beside itself.
declare -A uses=(
  [numbers]=''
  [propagation]=''
  [svg]=''
  [fit]='propagation svg'
  [row]='propagation numbers'
  [console]='numbers'
  [records]='row fit svg propagation numbers'
  [table]='console row propagation numbers'
)
for room in "${!uses[@]}"; do
  for other in "${!libraries[@]}"; do
    [ "$other" = "$room" ] && continue
    case " ${uses[$room]} " in *" $other "*) continue ;; esac
    report "src/$room" "$other/" "$(grep -rnE --exclude-dir=node_modules "$include$other/" "src/$room" || true)"
    report "src/$room" "${libraries[$other]}" \
      "$(grep -rnwE "${libraries[$other]}" --include=CMakeLists.txt "src/$room" || true)"
  done
done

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
    files=$(find "$folder" -name node_modules -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print)
    own="console/devices/$(basename "$folder")/"
  fi
  # shellcheck disable=SC2086
  hits=$(grep -HnE "$include"'[a-z]+/' $files | grep -vE "\"($seam|$shared)" | grep -vE "\"$own" || true)
  report "$folder" "anything but the seam, the shared device files and its own folder" "$hits"
done
[ $status -eq 0 ] && echo "each room uses only the rooms below it: the numbers, the propagation calculation and" \
  "the SVG writer nothing, the fit the calculation and the SVG writer, the row the calculation and the numbers," \
  "the console the numbers, the records the row, the fit and what they use, the table the console, the row and" \
  "what they use; the console's services use no device; each device uses only the seam, the shared device files" \
  "and its own folder"
exit $status
