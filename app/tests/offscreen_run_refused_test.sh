#!/usr/bin/env bash
# The program run without a display on a job it refuses (its controller
# file is missing): the refusal is printed and the driver ends at once with
# exit 1, instead of waiting for a run that never starts.
#
#   offscreen_run_refused_test.sh DRIVER
set -euo pipefail
driver=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export KOLBRANE_PROFILE="$work/kolbrane.ini"
printf 'G21 G90 G17\nT1 M6\nG0 X10 Y10 Z5\nG1 Z-1 F100\nM30\n' > p.nc
printf 'Gcodefile\tp.nc\nControllerFile\tdia.qvn\nTool Mill Apt7\t1\t6 0 0 0 0 0 25 0 T1\nStockBox\t0\t0\t-5\t40\t30\t0\n' > p.job
set +e
timeout 120 "$driver" "$work/final.bmp" "$work/p.job" -RUN > run.txt 2> err.txt
status=$?
set -e
[ $status = 1 ] || { cat run.txt err.txt; echo "exit $status, expected 1"; exit 1; }
grep -q "^message: Error: Unable to read controller file: $work/dia.qvn" run.txt || { cat run.txt; exit 1; }
grep -qx "no run started: $work/p.job was not opened" err.txt || { cat err.txt; exit 1; }
