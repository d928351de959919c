#!/usr/bin/env bash
# The program run on the bundled example without a display: the run ends
# the program with the one rapid cut reported by CL ID, and the final view
# is saved through the program's image command.
set -euo pipefail
driver=$1 example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export KOLBRANE_PROFILE="$work/kolbrane.ini"
"$driver" "$work/final.bmp" "$example" -RUN > run.txt
grep -qx "message: Saved image to file: $work/final.bmp." run.txt
grep -qx "image: $work/final.bmp" run.txt
errors=$(grep '^Error:' kolbrane.out)
[ "$errors" = "Error: Rapid material cut from CLID 21 to 24" ] || { echo "errors: $errors"; exit 1; }
grep -qx 'End of simulation file ' kolbrane.out
[ "$(head -c 2 final.bmp)" = "BM" ]
