#!/usr/bin/env bash
# Runs of the program without a display by one user: each verifies its own
# file and keeps its own log.
#
#   offscreen_runs_apart_test.sh DRIVER EXAMPLES_DIR DATA_DIR CHECK
#
# CHECK is one of:
#   side-by-side  an APT program of 30,000 motions and, a second later
#                 while it runs, a G-code job started in one folder with
#                 one HOME, 3 rounds: each run ends, its log (one of two
#                 names) holds its own error and reads its own file, and
#                 its image is written
#   two-folders   a run in one folder, then one in another with the same
#                 profile: each log lies in the folder its run was
#                 started in
set -euo pipefail
driver=$1 examples=$2 data=$3 check=$4
work=$(mktemp -d)
pids=()
trap 'kill ${pids[@]:-} 2> /dev/null || true; rm -rf "$work"' EXIT
unset KOLBRANE_PROFILE XDG_CONFIG_HOME
export HOME=$work/home
mkdir "$HOME" "$work/job"
cp "$data/fixture.job" "$data/fixture.nc" "$work/job"
# A long pocket that ends with a rapid move down into the stock.
{ "$examples/../scripts/zigzag-pocket" 30000 | sed '$d'; printf 'RAPID\nGOTO/50,40,-18\nFINI\n'; } > "$work/long.apt"
inputs=("$work/long.apt" "$work/job/fixture.job")
errors=("Error: Rapid material cut from CLID 30009 to 30011" "Error: Fixture material cut from CLID 30 to 40")
reads=("$work/long.apt" "$work/job/fixture.cl")

fail() { echo "$*"; exit 1; }

# The log run N printed, checked against its file and its program; its
# name in $log.
checkRun() {  # N FOLDER STATUS
  local n=$1 folder=$2 status=$3 txt=$2/run$1.txt
  [ "$status" = 0 ] || { cat "$txt"; fail "run $n: exit status $status"; }
  log=$(sed -n 's/^--- verification log //p' "$txt")
  [ -n "$log" ] || { cat "$txt"; fail "run $n printed no log"; }
  diff <(sed -n '/^--- verification log /,/^---$/p' "$txt" | sed '1d;$d') "$log" > /dev/null ||
    fail "run $n: its log $log was written over"
  [ "$(grep '^Error' "$log")" = "${errors[$n]}" ] || { cat "$log"; fail "run $n: not its own errors in $log"; }
  grep -qx "Reading '${reads[$n]}'..." "$log" || { cat "$log"; fail "run $n: $log reads another file"; }
  grep -qx 'End of simulation file ' "$log" || { cat "$log"; fail "run $n: $log has no end"; }
  [ "$(head -c 2 "$folder/final$n.bmp")" = "BM" ] || fail "run $n: no image"
}

case $check in
side-by-side)
  cd "$work"
  for round in 1 2 3; do
    rm -f kolbrane*.out
    pids=()
    for n in 0 1; do
      "$driver" "$work/final$n.bmp" "${inputs[$n]}" -RUN > "run$n.txt" 2>&1 &
      pids+=($!)
      [ $n = 1 ] || sleep 1
    done
    logs=()
    for n in 0 1; do
      set +e
      # A run that never ends is ended.
      timeout 120 tail --pid=${pids[$n]} -f /dev/null || kill ${pids[$n]}
      wait ${pids[$n]}
      status=$?
      set -e
      checkRun $n "$work" $status
      logs+=("$log")
    done
    [ "${logs[0]}" != "${logs[1]}" ] || fail "round $round: both runs wrote ${logs[0]}"
  done
  ;;
two-folders)
  for n in 0 1; do
    mkdir "$work/folder$n"
    cd "$work/folder$n"
    set +e
    timeout 120 "$driver" "$work/folder$n/final$n.bmp" "${inputs[$n]}" -RUN > "run$n.txt" 2>&1
    status=$?
    set -e
    checkRun $n "$work/folder$n" $status
    [ "$log" = "$work/folder$n/kolbrane.out" ] || fail "run $n: its log $log is not in its folder"
  done
  ;;
esac
