#!/usr/bin/env bash
# The program run without a display finds, writes and keeps files as the
# headless runs do.
#
#   offscreen_run_files_test.sh DRIVER EXAMPLES_DIR DATA_DIR CHECK
#
# CHECK is one of:
#   job-folder   a job named relatively from its own folder or from the one
#                above, whose machine lies in a folder beside it, runs its
#                own program (not one of that name in the machine's
#                folder): the rapid cut and both travel limits reported;
#                so does a job whose program lies in the folder the run
#                starts in and not in the job's
#   image        the image is named from the folder the driver started in;
#                a name without .bmp, one that is an input of the run and
#                one that cannot be written end the driver with status 2,
#                the first two before anything is written
#   logs         a job whose program is named as one of the window's logs
#                (kolbrane.out, kolbrane.err, session.log, PL.log, and
#                kolbrane-2.out while another copy holds kolbrane.out)
#                starts nothing: status 1, both files named, every file as
#                it was and no other made
#   signals      a run stopped by SIGINT, SIGTERM or SIGHUP while it
#                converts ends with 128 plus the signal and leaves no
#                .part file
set -euo pipefail
driver=$1 examples=$2 data=$3 check=$4
work=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder" 2> /dev/null; rm -rf "$work"' EXIT
export KOLBRANE_PROFILE=$work/kolbrane.ini

fail() { echo "$*"; exit 1; }

# Runs the driver with a bound on its time: its status in $status, its
# output in $work/run.txt and $work/run.err.
run() {
  set +e
  timeout 120 "$driver" "$@" > "$work/run.txt" 2> "$work/run.err"
  status=$?
  set -e
}

# Every file below the current folder (a link by where it leads), byte for
# byte by its checksum.
listing() {
  find . -path ./run.txt -prune -o -path ./run.err -prune -o -print | sort | while read -r f; do
    if [ -L "$f" ]; then echo "$f -> $(readlink "$f")"; elif [ -f "$f" ]; then echo "$f $(cksum < "$f")"; else echo "$f"; fi
  done
}

# The example mill in mill/ with a clean program of the job's program's
# name, and in jobs/ the job for the mill, whose program rapids into the
# block at N120 and goes past the X travel at N132 and N136.
mkdir "$work/jobs"
cp -r "$examples/mill" "$examples/tools" "$work"
sed '/^N1[0-3]0 /d' "$examples/mill/rapid-into-block.nc" > "$work/mill/rapid-into-block.nc"
sed 's/^N130 Z-5\./N130 Z-5.\nN132 X12.5\nN134 X0\nN136 X13.\nN138 X0/' "$examples/mill/rapid-into-block.nc" \
  > "$work/jobs/rapid-into-block.nc"
{ cat "$examples/mill/rapid-into-block.job"; printf 'IntegratedMachineFile\t../mill/mill.mdl\n'; } > "$work/jobs/m.job"

case $check in
job-folder)
  for start in jobs .; do
    cd "$work/$start"
    rm -f kolbrane.* session.log PL.log
    run "$work/final.bmp" "$(realpath --relative-to=. "$work/jobs/m.job")" -RUN
    [ $status = 0 ] || { cat "$work/run.txt" "$work/run.err"; fail "from $start: exit $status"; }
    [ "$(grep '^Error' kolbrane.out)" = "Error: Rapid material cut from CLID 110 to 120" ] ||
      { cat kolbrane.out; fail "from $start: not the job's rapid cut"; }
    [ "$(grep -c 'X axis position is greater than max travel limit.' kolbrane.err)" = 2 ] ||
      { cat kolbrane.err; fail "from $start: not the job's two travel limits"; }
  done
  mkdir "$work/start" "$work/bare"
  mv "$work/jobs/rapid-into-block.nc" "$work/start"
  cp "$work/jobs/m.job" "$work/bare"
  cd "$work/start"
  run "$work/final.bmp" ../bare/m.job -RUN
  [ $status = 0 ] || { cat "$work/run.txt" "$work/run.err"; fail "from the program's folder: exit $status"; }
  [ "$(grep -c 'X axis position is greater than max travel limit.' kolbrane.err)" = 2 ] ||
    { cat kolbrane.err; fail "from the program's folder: not the program's two travel limits"; }
  ;;
image)
  cd "$work/jobs"
  printf 'not an image of this run\n' > ../mill/final.bmp
  run final.bmp m.job -RUN
  [ $status = 0 ] || { cat "$work/run.txt" "$work/run.err"; fail "exit $status"; }
  grep -qx "image: $work/jobs/final.bmp" "$work/run.txt" || { cat "$work/run.txt"; fail "no image line"; }
  [ "$(head -c 2 final.bmp)" = BM ] || fail "no image in the folder the driver started in"
  [ "$(cat ../mill/final.bmp)" = 'not an image of this run' ] || fail "the machine's folder's final.bmp was written"
  rm -f final.bmp kolbrane.* session.log PL.log m.cl
  ln -s rapid-into-block.nc shot.bmp
  cd "$work"
  while IFS='|' read -r image message; do
    before=$(listing)
    run "$image" jobs/m.job -RUN
    [ $status = 2 ] || { cat run.txt run.err; fail "$image: exit $status, expected 2"; }
    grep -qxF "kolbrane_offscreen_run: $message" run.err || { cat run.err; fail "$image: no message: $message"; }
    [ "$(listing)" = "$before" ] || { echo "$before"; listing; fail "$image: a file was written"; }
  done <<EOF2
final.png|$work/final.png: the image is a BMP file: give a name ending in .bmp
jobs/shot.bmp|the image $work/jobs/shot.bmp would be written over the job's program $work/jobs/rapid-into-block.nc: nothing is written
EOF2
  run no-folder/final.bmp jobs/m.job -RUN
  [ $status = 2 ] || { cat run.txt run.err; fail "an image not written: exit $status, expected 2"; }
  grep -qxF "$work/no-folder/final.bmp: no image was written" run.err || { cat run.err; fail "no message"; }
  ! grep -q '^image:' run.txt || fail "an image not written is named as written"
  ;;
logs)
  cp "$data/fixture.job" "$data/fixture.nc" "$work"
  for log in kolbrane.out kolbrane.err session.log PL.log kolbrane-2.out; do
    mkdir "$work/case" && cd "$work/case"
    cp ../fixture.nc "$log"
    sed "s/^Gcodefile.*/Gcodefile\t$log/" ../fixture.job > p.job
    # Another copy holds kolbrane.out: this run's log moves to kolbrane-2.out.
    if [ "$log" = kolbrane-2.out ]; then
      touch kolbrane.out
      flock kolbrane.out sleep 60 > /dev/null 2>&1 &
      holder=$!
      while flock -n kolbrane.out true; do sleep 0.1; done
    fi
    before=$(listing)
    run "$work/final.bmp" p.job -RUN
    [ $status = 1 ] || { cat "$work/run.txt" "$work/run.err"; fail "$log: exit $status, expected 1"; }
    grep -q "^message: .* of this run would take the place of a file it reads (the .* log $work/case/$log would be written over the job's program $work/case/$log): nothing is written" "$work/run.txt" ||
      { cat "$work/run.txt"; fail "$log: no message naming both files"; }
    [ "$(listing)" = "$before" ] || { echo "$before"; listing; fail "$log: a file was written"; }
    [ -z "$holder" ] || { kill "$holder"; wait "$holder" 2> /dev/null || true; holder=; }
    cd "$work" && rm -rf case
  done
  ;;
signals)
  cd "$work"
  # About two seconds of converting.
  awk 'BEGIN { print "T1"; for (i = 1; i <= 1000000; ++i) printf "G1 X%d Y%d F100\n", i % 50, i % 7; print "M30" }' > big.nc
  for signal in INT:130 TERM:143 HUP:129; do
    # Job control keeps SIGINT for a job started in the background. The
    # signal comes twice, as timeout sends it to the job and its group.
    set +e
    bash -c "set -m
      '$driver' '$work/final.bmp' big.nc -RUN > run.txt 2>&1 &
      for i in \$(seq 3000); do ls *.part > /dev/null 2>&1 && break; sleep 0.01; done
      kill -${signal%:*} \$! \$!; wait \$!"
    status=$?
    set -e
    [ $status = "${signal#*:}" ] || { cat run.txt; fail "SIG${signal%:*}: exit $status, expected ${signal#*:}"; }
    ! ls *.part 2> /dev/null || fail "SIG${signal%:*} left .part files"
  done
  ;;
*)
  fail "unknown check $check"
  ;;
esac
