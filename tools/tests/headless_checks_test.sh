#!/usr/bin/env bash
# kolbrane_run as scripts meet it: its exit status is its verdict.
#
#   headless_checks_test.sh HARNESS DATA_DIR CHECK
#
# CHECK is one of:
#   same-out     two runs with one --out started together, 20 times: each
#                exits with its own program's status and prints its own log
#   odd-files    a log or input that is a device, a named pipe or a
#                directory, and controller files that are none, end the run
#                with status 2 and a message naming the file
#   conversion   G-code conversion problems give status 1 and their PL.log
#                lines; a PL.log that cannot be written is reported
#   job          a program without a job cuts with the tool defaults, as
#                the NC Job Data sheet's OK gives them
set -euo pipefail
harness=$1 data=$2 check=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data"/*.nc "$work"
cd "$work"
stock=(--stock 0,0,-5,40,30,0 --size 64x48 --views top)

fail() { echo "$*"; exit 1; }

# Runs the harness with a bound on its time (a hang fails the test): the
# exit status in $status, its output in run.txt and run.err.
run() {
  set +e
  timeout 60 "$harness" "$@" > run.txt 2> run.err
  status=$?
  set -e
}

expect() {  # STATUS MESSAGE-ON-STDERR [LINE-ON-STDOUT]
  [ "$status" = "$1" ] || { cat run.txt run.err; fail "exit status $status, not $1"; }
  [ -z "$2" ] || grep -qF -- "$2" run.err || { cat run.err; fail "no message: $2"; }
  [ -z "${3:-}" ] || grep -qF -- "$3" run.txt || { cat run.txt; fail "no line: $3"; }
}

case $check in
same-out)
  for try in $(seq 20); do
    "$harness" --out r "${stock[@]}" --size 400x300 rapid.nc > rapid.txt 2>&1 & rapid=$!
    "$harness" --out r "${stock[@]}" --size 400x300 clean.nc > clean.txt 2>&1 & clean=$!
    set +e
    wait $rapid; rapidStatus=$?
    wait $clean; cleanStatus=$?
    set -e
    [ "$rapidStatus" = 1 ] && [ "$cleanStatus" = 0 ] ||
      { cat rapid.txt clean.txt; fail "try $try: rapid.nc exit $rapidStatus, clean.nc exit $cleanStatus"; }
    grep -q '^Error: Rapid material cut from CLID' rapid.txt || fail "try $try: rapid.nc printed no error"
    ! grep -q '^Error' clean.txt || fail "try $try: clean.nc printed another run's error"
    grep -qF "Reading '$work/rapid.cl'" rapid.txt && grep -qF "Reading '$work/clean.cl'" clean.txt ||
      { cat rapid.txt clean.txt; fail "try $try: a run printed another run's log"; }
    [ "$(grep '^log: ' rapid.txt)" = "$(grep '^log: ' clean.txt)" ] || moved=$((${moved:-0} + 1))
  done
  echo "in ${moved:-0} of 20 tries the runs overlapped and one log moved to r-2.out"
  ;;
odd-files)
  ln -s /dev/full full.out
  run --out full "${stock[@]}" clean.nc
  expect 2 "full.out: the verification log cannot be written: Is a device"
  mkfifo pipe.out
  run --out pipe "${stock[@]}" clean.nc
  expect 2 "pipe.out: the verification log cannot be written: Is a named pipe"
  mkdir folder.out
  run --out folder "${stock[@]}" clean.nc
  expect 2 "folder.out: the verification log cannot be written: Is a directory"
  mkfifo f.apt
  run --out r f.apt
  expect 2 "f.apt: cannot be read: Is a named pipe"
  mkfifo pipe.qvn
  mkdir folder.qvn
  : > empty.qvn
  head -c 4096 /dev/urandom > binary.qvn
  for controller in pipe.qvn folder.qvn /dev/zero binary.qvn empty.qvn; do
    run --out r --controller "$controller" "${stock[@]}" clean.nc
    expect 2 "$controller: cannot be read: "
  done
  printf 'ControllerFile\tpipe.qvn\nGcodefile\tclean.nc\n' > piped.job
  run --out r "${stock[@]}" piped.job
  expect 2 "pipe.qvn: cannot be read: Is a named pipe"
  ;;
conversion)
  # Each program has one block the emulator cannot convert as written; the
  # lines printed are this conversion's error lines of PL.log.
  long=$(printf 'X%.0s' $(seq 300))
  while read -r name block; do
    printf 'N10 G21 G90 G17\nN20 T1 M6\nN30 G0 X10. Y15. Z5.\n%b\nN60 G0 Z10.\nN70 M30\n' "$block" > "$name.nc"
    run --out r "${stock[@]}" "$name.nc"
    expect 1 "$name.nc: the G-code conversion reported 1 problem(s)" "--- conversion problems $work/PL.log"
    printed=$(sed -n '/^--- conversion problems/,/^---$/p' run.txt | sed '1d;$d')
    [ -n "$printed" ] && [ "$printed" = "$(grep '^Error' PL.log)" ] || { cat run.txt PL.log; fail "$name: lines"; }
  done <<EOF
control N40 G1 X1\x01 F100
long N40 G1 $long
number N40 G1 X1.2.3 F100
division #1=0\nN40 G1 X[10/#1] Y5 F100
arc N40 G2 X10 Y10 R0.1 F100
while N40 WHILE [#1 LT 3] DO1\n#1=#1+1
EOF
  # A log that cannot be written whole under the file-size limit: the run
  # says so, the previous PL.log stays, and the status is 1.
  { printf 'N10 T1 M6\n'; for i in $(seq 3000); do printf 'N%d G1 %s\n' $((i + 10)) "$long"; done; } > many.nc
  echo 'the previous log' > PL.log
  set +e
  (ulimit -f 100; exec timeout 60 "$harness" --out r "${stock[@]}" many.nc > run.txt 2> run.err)
  status=$?
  set -e
  expect 1 "PL.log: cannot be written: File too large" "... and 2000 more"
  [ "$(cat PL.log)" = 'the previous log' ] || fail "PL.log was replaced in part"
  ;;
job)
  printf 'T1 M6\nG0 X1 Y1 Z5\nG1 Z-1 F100\nM30\n' > alone.nc
  run --out r "${stock[@]}" alone.nc
  expect 0 ""
  grep -q '^[0-9]* CUTTER/ 1, 0, 0, 0, 0, 0, 3 *$' alone.cl || { cat alone.cl; fail "not the default tool"; }
  ;;
*)
  fail "unknown check $check"
  ;;
esac
