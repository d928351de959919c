#!/usr/bin/env bash
# The mill's pocket job run on its machine cuts the same part as the job
# run by the verifier alone: the same grids, and the same verification log
# but for the times and the reading of the converted CL file, which the
# machine run does not read. The machine reports nothing. A machine with a
# damaged number in its files, or one machine_check refuses, is refused;
# its unit words are read in any case.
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

# Nor is one that machine_check refuses for what its load went past, or
# for a key or unit word its readers do not know; its files stay as they
# were.
inputs() { (cd "$work/refused" && find . -type f ! -name 'run*' -exec cksum {} + | sort); }
while IFS='|' read -r change message; do
  cp -r "$work/mill" "$work/refused"
  (cd "$work/refused" && eval "$change")
  before=$(inputs)
  set +e
  "$harness" --out "$work/refused/run" "$work/refused/pocket-on-mill.job" > /dev/null 2> "$work/refused.txt"
  status=$?
  set -e
  [ "$status" = 2 ] && grep -qF -- "$message" "$work/refused.txt" ||
    { cat "$work/refused.txt"; echo "exit status $status for: $change"; exit 1; }
  [ "$(inputs)" = "$before" ] || { echo "an input changed for: $change"; exit 1; }
  rm -rf "$work/refused"
done <<'EOF'
: > Y.dat|Y.dat: it holds no axis data
perl -ni -e 'print unless /Join Table on X/' mill.mdl|assembly Table is not joined to the machine
perl -pi -e 's/^MaxTravel = 12$/MaxTravl = 12/' X.dat|X.dat line 4: unknown key "MaxTravl"
perl -pi -e 's/^LengthUnit = inch$/LengthUnit = millimeter/' machine.dat|machine.dat line 8: unknown unit word "millimeter"
perl -pi -e 's/^ToolChangeType /ToolChangeyype /' machine.dat|machine.dat line 20: unknown key "ToolChangeyype"
perl -pi -e 's/^Unit = Inch$/Unit = inches/' mill.mdl|mill.mdl line 8: unknown unit word "inches"
EOF

# A unit word is read in any case: the mill in millimetres, its X travel
# cut to 12.7 mm, reports the pocket's X moves past it and nothing else.
cp -r "$work/mill" "$work/metric"
perl -pi -e 's/^LengthUnit = inch$/LengthUnit = MM/' "$work/metric/machine.dat"
perl -pi -e 's/^(M..Travel = )(\S+)$/$1 . $2 * 25.4/e' "$work/metric/"?.dat
perl -pi -e 's/^MaxTravel = .*$/MaxTravel = 12.7/' "$work/metric/X.dat"
set +e
"$harness" --out "$work/metric/run" "$work/metric/pocket-on-mill.job" > "$work/metric.txt" 2>&1
status=$?
set -e
reports=$(grep "$(printf '^\t')" "$work/metric/run.err" | sed 's/ *at CLID.*//' | sort -u)
[ "$status" = 1 ] && [ "$reports" = "$(printf '\tX axis position is greater than max travel limit.')" ] ||
  { cat "$work/metric.txt"; echo "exit status $status on the metric mill"; exit 1; }
