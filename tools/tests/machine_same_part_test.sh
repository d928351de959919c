#!/usr/bin/env bash
# The mill's pocket job run on its machine cuts the same part as the job
# run by the verifier alone: the same grids, and the same verification log
# but for the times and the reading of the converted CL file, which the
# machine run does not read. The machine reports nothing. A machine with a
# damaged number in its files, or one machine_check refuses, is refused.
set -euo pipefail
harness=$1 examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$examples/mill" "$work"
cd "$work/mill"
{ cat pocket.job; printf 'IntegratedMachineFile\tmill.mdl\n'; } > pocket-on-mill.job
"$harness" --out "$work/alone" pocket.job > "$work/alone.txt"
mkdir "$work/machine"
"$harness" --out "$work/machine/run" pocket-on-mill.job > "$work/machine.txt"
checksums() { grep '^grid checksum' "$1"; }
[ "$(checksums "$work/alone.txt")" = "$(checksums "$work/machine.txt")" ] ||
  { echo "grids differ:"; checksums "$work/alone.txt"; checksums "$work/machine.txt"; exit 1; }
# The log without its times and the line naming the CL file read.
log() { grep -v -e '^Kolbrane ' -e '^Simulation start time:' -e '^Simulation end time:' -e "^Reading '" "$1"; }
[ "$(log "$work/alone.out")" = "$(log "$work/machine/run.out")" ] ||
  { echo "logs differ:"; diff <(log "$work/alone.out") <(log "$work/machine/run.out"); exit 1; }
grep -qx 'End of simulation file ' "$work/machine/run.out"
if grep -q "$(printf '^\t')" "$work/machine/run.err"; then echo "machine reports:"; cat "$work/machine/run.err"; exit 1; fi
# A machine whose files hold a damaged number is not run on: the run ends
# with status 2, naming the file, the line and the reason.
sed -i 's/^MaxTravel = 12$/MaxTravel = nan/' X.dat
mkdir "$work/damaged"
set +e
"$harness" --out "$work/damaged/run" pocket-on-mill.job > /dev/null 2> "$work/damaged.txt"
status=$?
set -e
[ "$status" = 2 ] && grep -qF 'X.dat line 4: "nan": not a number' "$work/damaged.txt" ||
  { cat "$work/damaged.txt"; echo "exit status $status for a damaged axis file"; exit 1; }
sed -i 's/^MaxTravel = nan$/MaxTravel = 12/' X.dat

# Nor is one that machine_check refuses for what its load went past.
while IFS='|' read -r change message; do
  cp -r "$work/mill" "$work/refused"
  (cd "$work/refused" && eval "$change")
  set +e
  "$harness" --out "$work/refused/run" "$work/refused/pocket-on-mill.job" > /dev/null 2> "$work/refused.txt"
  status=$?
  set -e
  [ "$status" = 2 ] && grep -qF -- "$message" "$work/refused.txt" ||
    { cat "$work/refused.txt"; echo "exit status $status for: $change"; exit 1; }
  rm -rf "$work/refused"
done <<'EOF'
: > Y.dat|Y.dat: it holds no axis data
perl -ni -e 'print unless /Join Table on X/' mill.mdl|assembly Table is not joined to the machine
perl -pi -e 's/^MaxTravel = 12$/MaxTravl = 12/' X.dat|X.dat line 4: unknown key "MaxTravl"
EOF
