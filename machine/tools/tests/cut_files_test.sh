#!/usr/bin/env bash
# machine_check fails on a machine's files cut short, damaged or holding
# what their readers do not know (a key or a unit word among them), and on
# every error its load goes past: it exits 1 and names the file, the line
# where there is one, and the reason, on the standard error.
#   cut_files_test.sh machine_check mill-directory tools-directory
set -euo pipefail
check=$1 mill=$2 tools=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# FILE ends right after the first TEXT in it (no line end).
cut_after() {
  TEXT=$2 perl -0777 -pi -e 'my $at = index($_, $ENV{TEXT}); $_ = substr($_, 0, $at + length $ENV{TEXT}) if $at >= 0' "$1"
}

# Rows: what is done to the copied mill (m/) or tools (t/), run in the work
# directory, and the message expected.
while IFS='|' read -r change message; do
  rm -rf "$work/m" "$work/t" "$work/out"
  cp -r "$mill" "$work/m"
  cp -r "$tools" "$work/t"
  mkdir "$work/out"
  (cd "$work" && eval "$change")
  set +e
  (cd "$work" && timeout 60 "$check" --out "$work/out" --tools "$work/t" "$work/m/mill.mdl" "$work/m/mill.setup") \
    > /dev/null 2> "$work/err"
  status=$?
  set -e
  [ "$status" = 1 ] || { cat "$work/err"; echo "exit status $status, not 1: $change"; exit 1; }
  grep -qF -- "$message" "$work/err" || { cat "$work/err"; echo "no '$message' for: $change"; exit 1; }
done <<'EOF'
cut_after m/mill.mdl 'Saddle = Box(-14, -10, -18, 28, 18, 3'|mill.mdl line 18: Saddle: a parenthesis is not closed
cut_after m/mill.mdl 'Saddle = Bo'|mill.mdl line 18: Saddle: unknown component type "Bo"
perl -pi -e 's/Join Y on Base/Join Yy on Base/' m/mill.mdl|mill.mdl line 20: Unknown identifier: Yy
perl -ni -e 'print unless /Join X on Y/' m/mill.mdl|mill.mdl: assembly X is not joined to the machine
cut_after m/mill.setup 'FixedJaw = Box(-3, 1.75, -11.25, 6, 0.75, 1.25)'|mill.setup line 12: "Begin Fixture" has no "End Fixture" line
cut_after t/tool.lib 'ToolName EM12MM'|tool.lib line 18: "EM12MM" has no values
cut_after t/holder.lib 'HolderName CAT40'|holder.lib line 2: "CAT40" has no values
cut_after t/toolassm.lib 'ToolAssembly EM12MM_CAT40'|toolassm.lib line 13: "EM12MM_CAT40" has no values
perl -pi -e 's/^Tool EM500$/Tool EM501/' t/toolassm.lib|Tool assembly EM500_CAT40: its cutter EM501 is not in the tool library
perl -pi -e 's/^ToolHolder CAT40$/ToolHolder CAT41/' t/toolassm.lib|Tool assembly EM500_CAT40: its holder CAT41 is not in the holder library
perl -pi -e 's/ToolSlot  2, BALL250_CAT40/ToolSlot  2, BALL251_CAT40/' m/mill.setup|ToolSlot 2: tool assembly BALL251_CAT40 is not in the tool assembly library
perl -pi -e 's/ToolSlot  1, EM500_CAT40/ToolSlot  1, EM501_CAT40/' m/mill.setup|Loading tools failed with -1
rm m/Y.dat|Y.dat: No such file or directory; axis Y takes the defaults of its name
: > m/Y.dat|Y.dat: it holds no axis data; axis Y takes the defaults of its name
rm m/Y.dat && mkdir m/Y.dat|Y.dat: Is a directory; axis Y takes the defaults of its name
cut_after m/machine.dat 'AxisNames = X, Y'|machine.dat: AxisNames (X Y) does not list Z, an axis of the model
cut_after m/mill.setup 'MachineFile = mi'|mill.setup line 3: MachineFile mi is not in the machine's folder
cut_after m/mill.setup 'MachineFile ='|mill.setup line 3: MachineFile names no file
perl -ni -e 'print unless /^Diameter 0.5$/ or /^Height 1.25$/' t/tool.lib|tool.lib line 2: "EM500" has no size: its Diameter and Height must be above 0
perl -ni -e 'print unless /^Diameter 1.25$/' t/holder.lib|holder.lib line 2: "CAT40" has no size: its Diameter must be above 0
perl -pi -e 's/^MaxTravel = 12$/MaxTravl = 12/' m/X.dat|X.dat line 4: unknown key "MaxTravl"
perl -pi -e 's/^AxisType = Linear$/AxisType = Lnear/' m/Y.dat|Y.dat line 3: "Lnear" is no axis type (Linear or Rotary)
perl -pi -e 's/^MaxTravel = 12$/= 12/' m/X.dat|X.dat line 4: the line has no key
perl -pi -e 's/^LengthUnit = inch$/LengthUnit = millimeter/' m/machine.dat|machine.dat line 8: unknown unit word "millimeter" (inch, mm, cm, meter or feet, in any case)
perl -pi -e 's/^LengthUnit = inch$/LenghtUnit = mm/' m/machine.dat|machine.dat line 8: unknown key "LenghtUnit"
perl -pi -e 's/^ToolChangeType /ToolChangeyype /' m/machine.dat|machine.dat line 20: unknown key "ToolChangeyype"
perl -pi -e 's/^Unit = Inch$/Unit = inches/' m/mill.mdl|mill.mdl line 8: unknown unit word "inches"
perl -pi -e 's/^Unit = Inch$/Unti = Inch/' m/mill.mdl|mill.mdl line 8: "Unti" comes before any AxisName
perl -pi -e 's/^Unit mm$/Unit millimetre/' t/tool.lib|tool.lib line 20: unknown unit word "millimetre"
perl -pi -e 's/^TaperLength /TaperLenght /' t/holder.lib|holder.lib line 10: unknown key "TaperLenght"
perl -pi -e 's/^SetLength 4.5$/SetLenght 4.5/' t/toolassm.lib|toolassm.lib line 6: unknown key "SetLenght"
EOF

# The files as written pass, and so do their unit words in another case.
(cd "$work" && "$check" --out "$work" --tools "$tools" "$mill/mill.mdl" "$mill/mill.setup") > /dev/null
rm -rf "$work/m" "$work/t" && cp -r "$mill" "$work/m" && cp -r "$tools" "$work/t"
perl -pi -e 's/^LengthUnit = inch$/LengthUnit = INCH/' "$work/m/machine.dat"
perl -pi -e 's/^Unit = Inch$/Unit = inch/' "$work/m/mill.mdl"
perl -pi -e 's/^Unit mm$/Unit MM/' "$work/t/tool.lib"
(cd "$work" && "$check" --out "$work" --tools "$work/t" "$work/m/mill.mdl" "$work/m/mill.setup") > /dev/null
