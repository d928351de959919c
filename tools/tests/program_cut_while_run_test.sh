#!/usr/bin/env bash
# A job's program emptied in place while the example mill runs it (an
# editor saving over it) was not read to its end: the run exits 2 and says
# so, and the job and the machine's files stay as they were.
#   program_cut_while_run_test.sh HARNESS EXAMPLES_DIR
set -euo pipefail
harness=$1 examples=$2
work=$(mktemp -d)
run=
trap '[ -z "$run" ] || kill "$run" 2> /dev/null; rm -rf "$work"' EXIT
cp -r "$examples/mill" "$work"
cd "$work/mill"
# The pocket's outline, cut over and over: long enough to be cut short.
{
  printf '%%\nO1000\nN10 G20 G90 G17 G40 G80\nN20 T1 M6\nN30 S2400 M3\nG0 X-1. Y-.75 Z-5.\nG1 Z-5.45 F10.\n'
  for _ in $(seq 25000); do printf 'X1. F20.\nX-1.\n'; done
  printf 'G0 Z-5.\nM30\n%%\n'
} > long.nc
{ grep -v Gcodefile pocket.job; printf 'Gcodefile\tlong.nc\nIntegratedMachineFile\tmill.mdl\n'; } > long.job
inputs() { find . -type f ! -name long.nc ! -name 'run*' -exec cksum {} + | sort; }
before=$(inputs)

# How far the run has read the program through a handle it keeps open; 0
# while none is open.
read_at() {
  local fd
  for fd in /proc/"$run"/fd/*; do
    [ "$(readlink "$fd" 2> /dev/null)" = "$PWD/long.nc" ] || continue
    sed -n 's/^pos:[[:space:]]*//p' /proc/"$run"/fdinfo/"${fd##*/}" 2> /dev/null && return
  done
  echo 0
}

"$harness" --out run --size 64x48 --views top long.job > run.txt 2> run-stderr.txt &
run=$!
# The machine is loaded (its error log begun) and the runner has read a
# first piece: the program is emptied while the rest is still to come.
for _ in $(seq 600); do
  [ -e run.err ] && [ "$(read_at)" -gt 0 ] && sleep 0.2 && [ "$(read_at)" -gt 0 ] && break
  kill -0 "$run" 2> /dev/null || break
  sleep 0.05
done
kill -0 "$run" 2> /dev/null || { cat run-stderr.txt; echo "the run ended before its program was emptied"; exit 1; }
: > long.nc
set +e
wait "$run"
status=$?
set -e
run=
message="long.job: the program could not be read to its end: it was changed while it was read ("
[ "$status" = 2 ] && grep -qF "$message" run-stderr.txt || { cat run-stderr.txt; echo "exit status $status"; exit 1; }
[ "$(inputs)" = "$before" ] || { diff <(echo "$before") <(inputs); echo "an input changed"; exit 1; }
