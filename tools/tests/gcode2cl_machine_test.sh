#!/usr/bin/env bash
# A 4-axis job naming the rotary example's machine converts with its
# kinematics: gcode2cl says which machine file it read, and the A moves turn
# the tool axis, so the CL is multi-axis; a job whose machine file is
# missing is refused.
set -euo pipefail
gcode2cl=$1 rotary=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$rotary/two-faces.nc" .
printf 'ControllerFile\t%s\nMachineFile\t%s\nNumberOfAxes\t4\nUseM06\tYes\n' \
  "$rotary/rotary.qvn" "$rotary/rotary.mdl" > rotary.job
"$gcode2cl" -j rotary.job two-faces.nc > out.txt
grep -qx "kinematics from the machine file $rotary/rotary.mdl" out.txt
grep -q 'MULTAX / ON' two-faces.cl
# The face turned by A90 is cut along the tool axis (0, -1, 0) or (0, 1, 0),
# written with every digit its value holds.
grep -qE 'GOTO / .*, 0, -?(1|1\.00000[0-9]*|0\.99999[0-9]*), 0 $' two-faces.cl
printf 'MachineFile\tmissing.mdl\nNumberOfAxes\t4\n' > missing.job
if "$gcode2cl" -j missing.job two-faces.nc 2> err.txt; then exit 1; fi
grep -q 'cannot read the machine file missing.mdl' err.txt
