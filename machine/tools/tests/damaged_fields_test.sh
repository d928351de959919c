#!/usr/bin/env bash
# machine_check refuses a damaged numeric field of every file of a machine:
# each reader's field kinds set to nan, inf, 1e308, 400 digits, a number
# with text after it, nothing, a word and one past the field's bound, and a
# key or statement given more values than it takes. The check exits 1 and
# names the file, the line and the reason. A value in parentheses is the
# number, in every file.
#   damaged_fields_test.sh machine_check mill-directory tools-directory
set -euo pipefail
check=$1 mill=$2 tools=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
digits=$(printf '9%.0s' $(seq 400))

# Rows: file (in the copied mill or tools), the line as written, the line
# with @ where the damaged value goes, and the value one past its bound.
rows=(
  "mill.mdl|Saddle = Box(-14, -10, -18, 28, 18, 3)|Saddle = Box(-14, -10, -18, @, 18, 3)|1000001"
  "mill.mdl|Quill = Cylinder(0, 0, 6, 0, 0, 1, 2.5, 8)|Quill = Cylinder(0, 0, 6, 0, @, 1, 2.5, 8)|1e39"
  "mill.mdl|AxisLine (0,0,0,0,-1,0)|AxisLine (0,0,0,0,-1,@)|-1e7"
  "X.dat|MaxTravel = 12|MaxTravel = @|1e7"
  "machine.dat|MaxToolDiameter = 3|MaxToolDiameter = @|1e39"
  "machine.dat|NumberOfTools = 12|NumberOfTools = @|-1"
  "mill.setup|Block = Box(-2, -1.75, -11.25, 4, 3.5, 1.5)|Block = Box(-2, -1.75, @, 4, 3.5, 1.5)|2e6"
  "mill.setup|ToolSlot  1, EM500_CAT40|ToolSlot  @, EM500_CAT40|-1"
  "tool.lib|Diameter 0.5|Diameter @|1e7"
  "toolassm.lib|SetLength 4.5|SetLength @|1e7"
)

run_row() {  # FILE WRITTEN DAMAGED VALUE REASON [STATUS]
  local file=$1 written=$2 damaged=$3 value=$4 reason=$5 expected=${6:-1}
  rm -rf "$work/m" "$work/t" "$work/out"
  cp -r "$mill" "$work/m"
  cp -r "$tools" "$work/t"
  mkdir "$work/out"
  local dir=$work/m
  [[ $file == *.lib ]] && dir=$work/t
  local line
  line=$(grep -nF -- "$written" "$dir/$file" | head -1 | cut -d: -f1)
  [ -n "$line" ] || { echo "no line '$written' in $file"; exit 1; }
  local text=${damaged//@/$value}
  WRITTEN=$written TEXT=$text perl -pi -e 's/\Q$ENV{WRITTEN}\E/$ENV{TEXT}/' "$dir/$file"
  set +e
  (cd "$work" && timeout 60 "$check" --out "$work/out" --tools "$work/t" "$work/m/mill.mdl" "$work/m/mill.setup") \
    > /dev/null 2> "$work/err"
  local status=$?
  set -e
  [ "$status" = "$expected" ] || { cat "$work/err"; echo "exit status $status, not $expected: $file '$text'"; exit 1; }
  [ "$expected" = 1 ] || return 0
  grep -qE -- "$file line $line: .*$reason" "$work/err" ||
    { cat "$work/err"; echo "no '$file line $line: ... $reason' for '$text'"; exit 1; }
}

for row in "${rows[@]}"; do
  IFS='|' read -r file written damaged past <<< "$row"
  run_row "$file" "$written" "$damaged" nan '"nan": not a number'
  run_row "$file" "$written" "$damaged" inf '"inf": not a number'
  run_row "$file" "$written" "$damaged" abc '"abc": not a number'
  run_row "$file" "$written" "$damaged" 1e308 '"1e308": out of range'
  # 400 digits make the line longer than any line of these files.
  run_row "$file" "$written" "$damaged" "$digits" 'longer than'
  run_row "$file" "$written" "$damaged" 30abc '"30abc": text after the number'
  run_row "$file" "$written" "$damaged" "$past" "\"$past\": out of range"
  run_row "$file" "$written" "$damaged" "" '(a value is missing|not a number)'
done

# More values than the key or statement takes: "1,012" is two values.
while IFS='|' read -r file written damaged reason; do
  run_row "$file" "$written" "$damaged" "" "$reason"
done <<'EOF'
X.dat|MaxTravel = 12|MaxTravel = 1,012|more than one value: "012" follows
machine.dat|NumberOfTools = 12|NumberOfTools = 1,012|more than one value: "012" follows
machine.dat|ViewUpVector = 0 0 1|ViewUpVector = 0 0 1 0|more than 3 values: "0" follows
tool.lib|Diameter 0.5|Diameter 1,005|more than one value: "005" follows
toolassm.lib|SetLength 4.5|SetLength 4.5 2|more than one value: "2" follows
mill.mdl|Saddle = Box(-14, -10, -18, 28, 18, 3)|Saddle = Box(-14, -10, -18, 28, 18, 3, 7)|more than 6 values: "7" follows
mill.mdl|Quill = Cylinder(0, 0, 6, 0, 0, 1, 2.5, 8)|Quill = Cylinder(0, 0, 6, 0, 0, 1, 2.5, 8, 1)|more than 8 values: "1" follows
mill.setup|Block = Box(-2, -1.75, -11.25, 4, 3.5, 1.5)|Block = Box(-2, -1.75, -11.25, 4, 3.5, 1.5, 2)|more than 6 values: "2" follows
mill.mdl|AxisLine (0,0,0,0,-1,0)|AxisLine (0,0,0,0,-1,0,1)|more than 6 values: "1" follows
EOF

# Parentheses separate values as blanks and commas do: "(12)" is 12.
while IFS='|' read -r file written damaged; do
  run_row "$file" "$written" "$damaged" "" "" 0
done <<'EOF'
X.dat|MaxTravel = 12|MaxTravel = (12)
machine.dat|NumberOfTools = 12|NumberOfTools = (12)
tool.lib|Diameter 0.5|Diameter (0.5)
mill.mdl|Saddle = Box(-14, -10, -18, 28, 18, 3)|Saddle = Box((-14), -10, (-18), 28, 18, (3))
mill.setup|Block = Box(-2, -1.75, -11.25, 4, 3.5, 1.5)|Block = Box((-2), (-1.75), -11.25, 4, 3.5, (1.5))
EOF

# A zero byte in a line is told as such, not as a long line.
rm -rf "$work/m" "$work/out" && cp -r "$mill" "$work/m" && mkdir "$work/out"
perl -pi -e 's/^(\s*Block = Box\(-2,)/$1\0/' "$work/m/mill.setup"
line=$(grep -naF 'Block = Box(-2,' "$work/m/mill.setup" | cut -d: -f1)
set +e
(cd "$work" && timeout 60 "$check" --out "$work/out" --tools "$tools" "$work/m/mill.mdl" "$work/m/mill.setup") \
  > /dev/null 2> "$work/err"
status=$?
set -e
[ "$status" = 1 ] && grep -qF "mill.setup line $line: holds a zero byte" "$work/err" ||
  { cat "$work/err"; echo "a zero byte in the setup: exit status $status"; exit 1; }

# The files as written pass.
(cd "$work" && "$check" --out "$work" --tools "$tools" "$mill/mill.mdl" "$mill/mill.setup") > /dev/null
