#!/usr/bin/env bash
# A job's files are found where the job names them, whichever folder a run
# starts in: a relative MachineFile beside the job (a file of that name in
# the current folder is another machine), a relative ControllerFile and the
# standard ISO.QVN from the folder the run starts in, on the machine road
# too, as is a program the job's folder does not hold (never one of that
# name in the machine's folder, where loading the machine moves), and
# gcode2cl takes the standard ISO.QVN as kolbrane_run does. A standard
# ISO.QVN that is there but is no controller (empty, a folder, a named
# pipe) is a problem of the conversion, named in its log. The CL gcode2cl
# writes reads back whole in kolbrane_run.
#   job_files_test.sh kolbrane_run gcode2cl examples-directory ISO.QVN
set -euo pipefail
run=$1 gcode2cl=$2 examples=$3 iso=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/top"
cp -r "$examples/mill" "$examples/rotary" "$work/top"
top=$work/top

# The CL's motions: its header names the program as it was given.
motions() { grep -E '(GOTO|MULTAX|TLAXIS)' "$1"; }
checksums() { grep '^grid checksum' "$1"; }
same() {  # WHAT FILE1 FILE2
  [ "$2" = "$3" ] || { echo "$1 differ:"; diff <(echo "$2") <(echo "$3"); exit 1; }
}
# A run whose exit status is checked: its log is $work/NAME, its output
# $work/NAME.txt, its exit status in $status.
run_to() {  # NAME ARGUMENTS...
  local name=$1
  shift
  status=0
  "$run" --out "$work/$name" "$@" > "$work/$name.txt" 2>&1 || status=$?
}

# A 4-axis job names its machine beside it; the top folder holds another
# machine model of that name, the mill's.
cd "$top/rotary"
printf 'Gcodefile\ttwo-faces.nc\nControllerFile\t%s\nMachineFile\trotary.mdl\nNumberOfAxes\t4\nUseM06\tYes\n' \
  "$top/rotary/rotary.qvn" > turn.job
printf 'Tool Mill Apt7\t1\t0.5 0 0 0 0 0 2 0 T1\nStockCylinder\t-4\t0\t-10\t4\t0\t-10\t9 \n' >> turn.job
cp "$top/mill/mill.mdl" "$top/rotary.mdl"
"$run" --out "$work/own" turn.job > "$work/own.txt"
own=$(motions turn.cl)
cd "$top"
"$run" --out "$work/from-top" rotary/turn.job > "$work/from-top.txt"
same "CLs from the job's folder and the top folder" "$own" "$(motions rotary/turn.cl)"
same "grids" "$(checksums "$work/own.txt")" "$(checksums "$work/from-top.txt")"
"$gcode2cl" -j rotary/turn.job rotary/two-faces.nc > /dev/null
same "gcode2cl's and kolbrane_run's CLs" "$own" "$(motions rotary/two-faces.cl)"
rm "$top/rotary.mdl"

# The standard ISO.QVN of the top folder converts a job naming no
# controller, on the machine road as without the machine, and in gcode2cl.
cp "$iso" "$top/ISO.QVN"
cd "$top/mill"
{ cat pocket.job; printf 'IntegratedMachineFile\tmill.mdl\n'; } > pocket-on-mill.job
cd "$top"
"$run" --out "$work/alone" mill/pocket.job > "$work/alone.txt"
alone=$(motions mill/pocket.cl)
"$run" --out "$work/machine" mill/pocket-on-mill.job > "$work/machine.txt"
same "grids with and without the machine" "$(checksums "$work/alone.txt")" "$(checksums "$work/machine.txt")"
"$gcode2cl" -j mill/pocket.job mill/pocket.nc > /dev/null
same "gcode2cl's and kolbrane_run's CLs" "$alone" "$(motions mill/pocket.cl)"
# The tip goes a set length below the spindle nose under ISO.QVN.
grep -q 'GOTO / .*-9.5' mill/pocket.cl || { echo "the job was not converted under ISO.QVN"; exit 1; }
# Converted, then verified: the converter's CL ends with FINI and reads
# as a whole program.
run_to read-back --stock -2,-1.75,-11.25,2,1.75,-9.75 mill/pocket.cl
[ "$status" = 0 ] && ! grep -q 'without FINI' "$work/read-back.txt" ||
  { cat "$work/read-back.txt"; echo "gcode2cl's CL read back: exit status $status"; exit 1; }
# A relative ControllerFile is named from the top folder too.
mkdir "$top/controllers"
mv "$top/ISO.QVN" "$top/controllers/shop.qvn"
{ cat mill/pocket-on-mill.job; printf 'ControllerFile\tcontrollers/shop.qvn\n'; } > mill/named.job
"$run" --out "$work/named" mill/named.job > "$work/named.txt"
same "grids under the named controller" "$(checksums "$work/alone.txt")" "$(checksums "$work/named.txt")"

# A standard ISO.QVN that is there but is no controller is named.
for kind in empty folder pipe; do
  rm -rf "$top/ISO.QVN"
  case $kind in
    empty) : > "$top/ISO.QVN" ;;
    folder) mkdir "$top/ISO.QVN" ;;
    pipe) mkfifo "$top/ISO.QVN" ;;
  esac
  set +e
  timeout 60 "$run" --out "$work/$kind" mill/pocket.job > "$work/$kind.txt" 2>&1
  status=$?
  set -e
  [ "$status" = 1 ] && grep -q 'Unable to read ISO.QVN file. Initialized to ISO' "$work/$kind.txt" ||
    { cat "$work/$kind.txt"; echo "an ISO.QVN that is $kind: exit status $status"; exit 1; }
  timeout 60 "$gcode2cl" -j mill/pocket.job mill/pocket.nc > /dev/null
  grep -q 'Unable to read ISO.QVN file. Initialized to ISO' PL.log ||
    { cat PL.log; echo "gcode2cl: an ISO.QVN that is $kind is not named"; exit 1; }
done

# A machine job's program that its folder does not hold is the start
# folder's: there it goes past the X travel, the machine's folder's program
# of that name does not. In neither, it is refused by its path beside the
# job, not taken from the machine's folder.
mkdir "$top/jobs" "$top/start"
sed 's/^N130 Z-5\./N130 Z-5.\nN132 X13./' "$examples/mill/rapid-into-block.nc" > "$top/start/p.nc"
cp "$examples/mill/rapid-into-block.nc" "$top/mill/p.nc"
{ sed 's/^Gcodefile.*/Gcodefile\tp.nc/' "$examples/mill/rapid-into-block.job"; printf 'IntegratedMachineFile\t../mill/mill.mdl\n'; } \
  > "$top/jobs/p.job"
cd "$top/start"
run_to start-program ../jobs/p.job
[ "$status" = 1 ] && grep -q 'X axis position is greater than max travel limit.  at CLID 132' "$work/start-program.txt" ||
  { cat "$work/start-program.txt"; echo "the start folder's program: exit status $status"; exit 1; }
rm p.nc
run_to no-program ../jobs/p.job
[ "$status" = 2 ] && grep -qxF "Error: Unable to open file: $top/jobs/p.nc: No such file or directory" "$work/no-program.txt" ||
  { cat "$work/no-program.txt"; echo "a program in neither folder: exit status $status"; exit 1; }
