#!/usr/bin/env bash
# One verdict whatever views are open: the program, run in the top, iso and
# front views alone and in all three, at two sizes, reports exactly the
# expected error lines (none when the third argument is empty) each time;
# arguments after these go to the harness. A G-code program or job runs
# from a copy of its folder, since its CL file is written beside the
# program.
set -euo pipefail
harness=$1 program=$2 expected=${3:-}
shift $(($# < 3 ? $# : 3))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case $program in
  *.nc | *.job)
    cp "$(dirname "$program")"/* "$work"
    program=$work/$(basename "$program")
    ;;
esac
cd "$work"
for size in 640x480 1300x1100; do
  for views in top iso front top,iso,front; do
    "$harness" --views "$views" --size "$size" --out run "$@" "$program" > /dev/null || true
    errors=$(grep '^Error:' run.out || true)
    [ "$errors" = "$expected" ] || { echo "$views at $size: '$errors', not '$expected'"; exit 1; }
  done
done
