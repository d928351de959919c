#!/usr/bin/env bash
# Runs of kolbrane_run that overlap in time keep their own verdict and
# their own outputs.
#
#   runs_side_by_side_test.sh HARNESS EXAMPLES_DIR CHECK [WINDOW_DRIVER]
#
# CHECK is one of:
#   own-cl      the mill's rapid-into-block job beside its program run
#               alone (whose tool words give a CL file above the block),
#               three of each at once (one of each reading its CL file as
#               the run goes), and the job and the program opened in the
#               window (through WINDOW_DRIVER, when given), each in its
#               own folder, 8 rounds: every job run reports its rapid into
#               the block and every program run no error, only that it
#               cut nothing (its path lies above the block); the CL
#               file left beside the program is one run's, whole, and no
#               other file is left
#   shared-out  runs given one --out: a job converting a long program and
#               two slower APT programs, each held once it has its log,
#               and a short program started beside them: each takes its
#               own log name and leaves its own log and images, the same
#               as it makes alone
#   machine     two long jobs on the example mill, one passing its X
#               travel, started half a second apart (each first in turn) with
#               their logs in one folder, under --out names of their own
#               and under one --out: each prints and keeps the machine
#               reports of its own run, and exits on them; and both in
#               the window (through WINDOW_DRIVER, when given) in one
#               folder: each run's reports go beside its own log
set -euo pipefail
harness=$1 examples=$2 check=$3 window=${4:-}
work=$(mktemp -d)
trap 'kill -CONT ${held[@]:-} 2> /dev/null || true; rm -rf "$work"' EXIT
cp -r "$examples/mill" "$work"
small=(--size 64x48 --views top)

fail() { echo "$*"; exit 1; }

case $check in
own-cl)
  cd "$work/mill"
  job=$work/mill/rapid-into-block.job
  program=(--stock -2,-1.75,-11.25,2,1.75,-9.75 "$work/mill/rapid-into-block.nc")
  # Each conversion alone, to know the CL files a run may leave.
  "$harness" --out "$work/job" "${small[@]}" "$job" > /dev/null 2>&1 || true
  cp rapid-into-block.cl "$work/job.cl"
  "$harness" --out "$work/nc" "${small[@]}" "${program[@]}" > /dev/null 2>&1 || true
  cp rapid-into-block.cl "$work/nc.cl"
  cmp -s "$work/job.cl" "$work/nc.cl" && fail "the job and its program convert alike"
  for n in 1 2 3; do mkdir "$work/job$n" "$work/nc$n"; done
  for round in $(seq 8); do
    rm -f "$work"/*/run.out "$work"/window-*/kolbrane.out
    pids=()
    for n in 1 2 3; do
      # The third pair reads its CL file as the run goes.
      options=("${small[@]}")
      [ $n = 3 ] && options+=(--run-time)
      (cd "$work/job$n" && exec "$harness" --out run "${options[@]}" "$job" > run.txt 2>&1) &
      pids+=($!)
      (cd "$work/nc$n" && exec "$harness" --out run "${options[@]}" "${program[@]}" > run.txt 2>&1) &
      pids+=($!)
    done
    # The job in the window, which starts slower, beside the program
    # opened there alone.
    if [ -n "$window" ]; then
      for input in "$job" "${program[-1]}"; do
        folder=$work/window-${input##*.}
        mkdir -p "$folder"
        (cd "$folder" && KOLBRANE_PROFILE="$folder/kolbrane.ini" exec "$window" "$folder/final.bmp" "$input" -RUN \
           > run.txt 2>&1) &
      done
    fi
    statuses=()
    for pid in "${pids[@]}"; do
      set +e
      wait "$pid"
      statuses+=($?)
      set -e
    done
    for n in 1 2 3; do
      jobStatus=${statuses[$(((n - 1) * 2))]} nc=${statuses[$(((n - 1) * 2 + 1))]}
      [ "$jobStatus" = 1 ] && grep -qx 'Error: Rapid material cut from CLID 110 to 120' "$work/job$n/run.out" ||
        { cat "$work/job$n/run.txt"; fail "round $round: job run $n exit $jobStatus without its rapid into the block"; }
      [ "$nc" = 1 ] && ! grep -q '^Error' "$work/nc$n/run.out" &&
        grep -q '^Warning: No motion removed material from the stock' "$work/nc$n/run.out" ||
        { cat "$work/nc$n/run.txt"; fail "round $round: program run $n exit $nc with another run's error"; }
    done
    wait
    [ -z "$window" ] || grep -qx 'Error: Rapid material cut from CLID 110 to 120' "$work/window-job/kolbrane.out" ||
      { cat "$work/window-job/run.txt"; fail "round $round: the job in the program found no rapid into the block"; }
  done
  cmp -s rapid-into-block.cl "$work/job.cl" || cmp -s rapid-into-block.cl "$work/nc.cl" ||
    { cat rapid-into-block.cl; fail "the CL file left is no run's whole conversion"; }
  left=$(ls rapid-into-block.* | grep -vx -e rapid-into-block.job -e rapid-into-block.nc -e rapid-into-block.cl || true)
  [ -z "$left" ] || fail "files left beside the program: $left"
  ;;
shared-out)
  cd "$work"
  cp "$examples"/pocket-and-holes.apt "$examples"/five-axis-ball.apt "$examples"/turned-shaft.apt .
  # A job whose program of 4,000 motions is converted before its run.
  awk 'BEGIN {
    print "%\nO2000 (A LONG ZIGZAG OVER THE BLOCK)\nG20 G90 G17 G40 G80\nT1 M6\nS2400 M3"
    print "G0 X-1.5 Y-1.25 Z-5.\nG1 Z-5.3 F10."
    for (i = 0; i < 4000; i++) printf "X%s Y%.5f\n", (i % 2 ? "-1.5" : "1.5"), -1.25 + i * 0.000625
    print "G0 Z-5.\nM30\n%"
  }' > mill/long.nc
  sed 's/^Gcodefile.*/Gcodefile\tlong.nc/' mill/pocket.job > mill/long.job
  names=(long five-axis-ball turned-shaft pocket-and-holes)
  inputs=(mill/long.job five-axis-ball.apt turned-shaft.apt pocket-and-holes.apt)
  reads=(mill/long.cl five-axis-ball.apt turned-shaft.apt pocket-and-holes.apt)
  expected=(0 0 0 1)
  mkdir out solo
  options=(--size 640x480 --views top,iso)
  # The first three are held once they hold their log, the short one runs
  # to its end beside them.
  held=()
  for n in 0 1 2 3; do
    "$harness" --out "$work/out/r" "${options[@]}" "${inputs[$n]}" > "${names[$n]}.txt" 2>&1 &
    pid=$!
    [ $n = 3 ] && break
    for try in $(seq 15000); do
      grep -q " FLOCK .* $pid " /proc/locks && break
      kill -0 $pid 2> /dev/null || fail "${names[$n]} ended before it was held"
      sleep 0.002
    done
    kill -STOP $pid
    held+=($pid)
  done
  statuses=()
  set +e
  wait $pid
  statuses[3]=$?
  kill -CONT "${held[@]}"
  for n in 0 1 2; do
    wait ${held[$n]}
    statuses[$n]=$?
  done
  set -e
  held=()
  for n in 0 1 2 3; do
    name=${names[$n]} log=$work/out/r$([ $n = 0 ] || echo -$((n + 1)))
    [ "${statuses[$n]}" = "${expected[$n]}" ] || { cat $name.txt; fail "$name: exit ${statuses[$n]}"; }
    grep -qx "log: $log.out" $name.txt || { cat $name.txt; fail "$name: not the log $log.out"; }
    # The log as the run printed it is the file, and names its own program.
    diff <(sed -n "\|^--- verification log $log.out\$|,/^---\$/p" $name.txt | sed '1d;$d') $log.out ||
      fail "$name: its log was written over"
    grep -qx "Reading '$work/${reads[$n]}'..." $log.out || { cat $log.out; fail "$name: another program's log"; }
    # Its images are the ones it makes alone.
    "$harness" --out "$work/solo/$name" "${options[@]}" "${inputs[$n]}" > /dev/null 2>&1 || true
    for view in top iso; do
      grep -qx "image: $log-$view.bmp" $name.txt || { cat $name.txt; fail "$name: no image $log-$view.bmp"; }
      cmp -s "$log-$view.bmp" "solo/$name-$view.bmp" || fail "$name: $log-$view.bmp holds another program"
    done
  done
  ;;
machine)
  cd "$work/mill"
  # The pocket on the mill, made long by a zigzag in the air; the travel
  # job also goes past the X travel after the pocket.
  awk '/^N50 /{ for (i = 0; i < 50000; i++) printf "X%s Y%.5f\n", (i % 2 ? "-1." : "1."), -0.75 + i * 0.00002 } 1' \
    pocket.nc > clean.nc
  sed 's/^N100 G0 Z-5.$/&\nN105 X13.\nN106 X0/' clean.nc > travel.nc
  for job in clean travel; do
    { sed "s/^Gcodefile.*/Gcodefile\t$job.nc/" pocket.job; printf 'IntegratedMachineFile\tmill.mdl\n'; } > $job.job
  done
  report='X axis position is greater than max travel limit.  at CLID 105'
  mkdir "$work/out"
  for round in 1 2 3 4; do
    rm -f "$work"/out/*
    jobs=(travel clean)
    [ $((round % 2)) = 0 ] && jobs=(clean travel)
    pids=()
    for job in "${jobs[@]}"; do
      out=$work/out/$job
      [ $round -gt 2 ] && out=$work/out/run
      "$harness" --out "$out" "${small[@]}" $job.job > "$work/$job.txt" 2>&1 &
      pids+=($!)
      sleep 0.5
    done
    for n in 0 1; do
      job=${jobs[$n]}
      set +e
      wait ${pids[$n]}
      status=$?
      set -e
      # The machine log the run printed is its own file, which holds its
      # own reports.
      printed=$(sed -n 's/^--- machine error log //p' "$work/$job.txt")
      [ -n "$printed" ] && [ -f "$printed" ] || { cat "$work/$job.txt"; fail "round $round: $job printed no machine log"; }
      diff <(sed -n '/^--- machine error log /,/^---$/p' "$work/$job.txt" | sed '1d;$d') "$printed" > /dev/null ||
        fail "round $round: $job: $printed was written over"
      log=$(sed -n 's/^log: //p' "$work/$job.txt")
      [ "$printed" = "${log%.out}.err" ] || fail "round $round: $job: $printed is not named after its log $log"
      if [ $job = travel ]; then
        [ $status = 1 ] && grep -qF "$report" "$printed" ||
          { cat "$work/$job.txt"; fail "round $round: the travel job exit $status without its report"; }
      else
        [ $status = 0 ] && ! grep -q "$(printf '^\t')" "$printed" ||
          { cat "$work/$job.txt"; fail "round $round: the clean job exit $status with a report"; }
      fi
    done
  done
  # Both jobs in the window at once, started in one folder: each run's
  # machine reports go beside its own log, never into one file of both.
  if [ -n "$window" ]; then
    mkdir "$work/window"
    cd "$work/window"
    for job in travel clean; do
      KOLBRANE_PROFILE="$work/window/kolbrane.ini" "$window" "$work/window/$job.bmp" "$work/mill/$job.job" -RUN \
        > "$job.txt" 2>&1 &
    done
    wait
    for job in travel clean; do
      log=$(sed -n 's/^--- verification log //p' "$job.txt")
      [ -n "$log" ] && [ -f "${log%.out}.err" ] || { cat "$job.txt"; fail "window: $job has no machine log beside $log"; }
      reports=$(grep -cF "$report" "${log%.out}.err" || true)
      expected=0
      [ $job = clean ] || expected=1
      [ "$reports" = "$expected" ] ||
        { cat "${log%.out}.err"; fail "window: $job's machine log holds $reports travel reports"; }
    done
  fi
  ;;
esac
