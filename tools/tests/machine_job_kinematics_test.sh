#!/usr/bin/env bash
# A 4-axis job naming the rotary example's machine converts with its
# kinematics, as gcode2cl converts it: the CL is multi-axis, and the face
# the A axis turns to the tool is cut too. A job whose machine file, or its
# machine.dat and axis files, cannot be read whole is refused with the file
# and the reason, and nothing runs.
set -euo pipefail
harness=$1 rotary=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$rotary/two-faces.nc" .
# A round bar on the trunnion's axis, an inch deeper than the faces the
# program cuts at A0 and A90, and clear of the tool while the table turns.
job() {
  printf 'Gcodefile\t%s\nControllerFile\t%s\nMachineFile\t%s\nNumberOfAxes\t4\nUseM06\tYes\n' \
    "$1" "$rotary/rotary.qvn" "$2"
  printf 'Tool Mill Apt7\t1\t0.5 0 0 0 0 0 2 0 T1\nStockCylinder\t-4\t0\t-10\t4\t0\t-10\t9 \n'
}
job two-faces.nc "$rotary/rotary.mdl" > turn.job
"$harness" --out all turn.job > all.txt
grep -q 'MULTAX / ON' turn.cl
grep -qx 'End of simulation file ' all.out
# Without its moves at A90 the program leaves another part: the turned
# face is cut.
sed '/^N90 /d; /^N100 /d' two-faces.nc > one-face.nc
job one-face.nc "$rotary/rotary.mdl" > one.job
"$harness" --out one one.job > one.txt
[ "$(grep '^grid checksum' all.txt)" != "$(grep '^grid checksum' one.txt)" ] ||
  { echo "the turned face was not cut"; exit 1; }

job two-faces.nc missing.mdl > lost.job
set +e
"$harness" --out lost lost.job > lost.txt 2> lost.err
status=$?
set -e
[ "$status" = 2 ] || { echo "exit status $status, not 2"; cat lost.err; exit 1; }
grep -qF "Error: Unable to read machine file: $work/missing.mdl: No such file or directory" lost.err ||
  { echo "message:"; cat lost.err; exit 1; }
[ ! -e lost.cl ]

# The machine's data and axis files are read as machine_check reads them:
# an axis of the model that machine.dat leaves out, or one it names without
# its file, is no machine to convert with.
refused() {  # CHANGE MESSAGE
  rm -rf "$work/m" && cp -r "$rotary" "$work/m"
  (cd "$work/m" && eval "$1")
  job two-faces.nc "$work/m/rotary.mdl" > partial.job
  set +e
  "$harness" --out partial partial.job > partial.txt 2> partial.err
  local status=$?
  set -e
  [ "$status" = 2 ] && grep -qF -- "$2" partial.err ||
    { cat partial.err; echo "exit status $status for: $1"; exit 1; }
}
refused "sed -i 's/^AxisNames = X, Y, Z, A$/AxisNames = X, Y, Z/' machine.dat" \
  "machine.dat: AxisNames (X Y Z) does not list A, an axis of the model"
refused "sed -i 's/^AxisNames = X, Y, Z, A$/AxisNames = X, Y, Z, A, B/' machine.dat" \
  "B.dat: No such file or directory"
