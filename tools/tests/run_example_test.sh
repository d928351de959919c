#!/usr/bin/env bash
# A bundled example run headless: the log holds exactly the expected error
# lines (none when the third argument is empty) and ends the program, and
# the exit status says whether errors were reported; each
# view's image is written; reading the program during the run cuts the
# same grids as reading it first.
set -euo pipefail
harness=$1 example=$2 expected=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
[ -z "$expected" ] || status=1
for run in whole runtime; do
  options=(--out "$run")
  [ "$run" = runtime ] && options+=(--run-time)
  set +e
  "$harness" "${options[@]}" "$example" > "$run.txt"
  actual=$?
  set -e
  [ "$actual" = "$status" ] || { echo "$run: exit status $actual, not $status"; exit 1; }
done
errors=$(grep '^Error:' whole.out || true)
[ "$errors" = "$expected" ] || { echo "errors: $errors"; exit 1; }
grep -qx 'End of simulation file ' whole.out
[ -s whole-top.bmp ] && [ -s whole-iso.bmp ]
diff <(grep '^grid checksum' whole.txt) <(grep '^grid checksum' runtime.txt)
diff <(grep -E '^(Error|End of)' whole.out) <(grep -E '^(Error|End of)' runtime.out)
