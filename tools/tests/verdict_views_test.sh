#!/usr/bin/env bash
# One verdict whatever views are open: the program, run in the top, iso and
# front views alone and in all three, at two sizes, reports exactly the
# expected error lines (none when the third argument is empty) each time.
set -euo pipefail
harness=$1 program=$2 expected=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
for size in 640x480 1300x1100; do
  for views in top iso front top,iso,front; do
    "$harness" --views "$views" --size "$size" --out run "$program" > /dev/null || true
    errors=$(grep '^Error:' run.out || true)
    [ "$errors" = "$expected" ] || { echo "$views at $size: '$errors', not '$expected'"; exit 1; }
  done
done
