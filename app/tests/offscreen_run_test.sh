#!/usr/bin/env bash
# The program run on an input without a display: the run ends the program
# with exactly the expected error lines, and the final view is saved
# through the program's image command. The input's folder is copied first,
# since a G-code program's CL file is written beside it.
#
#   offscreen_run_test.sh DRIVER INPUT EXPECTED_ERRORS
set -euo pipefail
driver=$1 input=$2 expected=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$(dirname "$input")" "$work/input"
cd "$work"
export KOLBRANE_PROFILE="$work/kolbrane.ini"
"$driver" "$work/final.bmp" "$work/input/$(basename "$input")" -RUN > run.txt
grep -qx "message: Saved image to file: $work/final.bmp." run.txt
grep -qx "image: $work/final.bmp" run.txt
errors=$(grep '^Error:' kolbrane.out || true)
[ "$errors" = "$expected" ] || { echo "errors: $errors"; exit 1; }
grep -qx 'End of simulation file ' kolbrane.out
[ "$(head -c 2 final.bmp)" = "BM" ]
