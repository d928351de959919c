#!/usr/bin/env bash
# A G-code program or job run headless on the window's road: the exit
# status; for status 2 the message (given as ERRORS) is all there is;
# otherwise the verification log's error lines (none when empty), and the
# end of the program, or for a job on a machine (whose runner hands the
# verifier its lines to the end) a line the machine's error log (run.err,
# named after the log run.out) must hold.
# The inputs are copied first, since the CL file is written beside the
# program; "@EXAMPLES@" in a job names the bundled examples.
#
#   gcode_run_test.sh HARNESS DATA_DIR EXAMPLES_DIR INPUT STATUS ERRORS [MACHINE_REPORT] [-- ARGS...]
set -euo pipefail
harness=$1 data=$2 examples=$3 input=$4 status=$5 expected=$6
shift 6
report=
if [ $# -gt 0 ] && [ "$1" != "--" ]; then report=$1; shift; fi
[ $# -gt 0 ] && shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data"/* "$work"
sed -i "s|@EXAMPLES@|$examples|" "$work"/*.job
cd "$work"
set +e
"$harness" --out run "$@" "$input" > run.txt 2> stderr.txt
actual=$?
set -e
[ "$actual" = "$status" ] || { echo "exit status $actual, not $status"; cat run.txt stderr.txt; exit 1; }
if [ "$status" = 2 ]; then
  # Nothing ran; the message says which file could not be read.
  grep -qF "$expected" stderr.txt || { echo "message:"; cat stderr.txt; exit 1; }
  exit 0
fi
errors=$(grep '^Error:' run.out || true)
[ "$errors" = "$expected" ] || { echo "errors: $errors"; exit 1; }
grep -q '^--- verification log ' run.txt
if [ -z "$report" ]; then
  grep -qx 'End of simulation file ' run.out
  [ -s "${input%.*}.cl" ]
else
  grep -qF "$report" run.err || { echo "run.err:"; cat run.err; exit 1; }
fi
