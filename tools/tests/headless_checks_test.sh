#!/usr/bin/env bash
# kolbrane_run as scripts meet it: its exit status is its verdict.
#
#   headless_checks_test.sh HARNESS DATA_DIR CHECK [CONTROLLER]
#
# CHECK is one of:
#   same-out     two runs with one --out started together, 20 times: each
#                exits with its own program's status and prints its own log
#                and the images named after it; a run whose log moved
#                writes its images under the moved log's name
#   options      a number of an option that is damaged or out of its bound
#                ends the run with status 2 and names the option
#   odd-files    a log or input that is a device, a named pipe or a
#                directory, and controller files that are none or damaged, and
#                a job's machine model that is a named pipe, end the run
#                with status 2 and a message naming the file and the reason
#   conversion   every G-code line not run as written is a conversion
#                problem: status 1 and its PL.log lines (under CONTROLLER);
#                an empty program and a PL.log that cannot be written too;
#                information alone is none; a binary program is refused
#                with the window's message
#   job          a program without a job cuts with the tool defaults, as
#                the NC Job Data sheet's OK gives them, and the log names
#                each tool so made up; without stock it cuts nothing and
#                exits 1; the example mill's programs alone (the README's
#                example) cut nothing, their tips at the spindle nose,
#                and exit 1, while their jobs cut; a CAM system's CL
#                file beside the program stays, the conversion taking the
#                next name
#   cut-off      an APT program that ends without FINI, read whole or at
#                run time, gives status 1 and says so in its log; so do a
#                line starting with a zero byte, an
#                APT file of blanks and comments alone, an INC file cut
#                inside a record (naming the record and its offset) and an
#                INC world transform no machine has; FINI alone, an INC
#                file that ends right after a record and an identity or
#                shifted world transform read
#   nothing-cut  a run whose path lies wholly off the stock (above it,
#                read whole or at run time) says so in its log and exits
#                1; one statement that cuts the stock leaves it at 0
#   solids       a fixture touching the stock or 1, 3 or 10 stock widths
#                away along X, Y or both, inch and mm, is cut once and
#                reported once in top and iso; stock and
#                fixture sizes out of range are refused at their statement
#                or record, never ending the run with a signal; a job's
#                cylinder no solid comes from is refused with its line
#   over-inputs  a log, image, CL file or PL.log that is the program, the
#                controller, the job's program or a machine's axis file (by
#                name or through a link, under the moved PREFIX-2 names
#                too) is refused before anything is written: status 2, both
#                named, every file as it was and no other made
#   damaged-apt  an APT statement or INC record whose number is damaged,
#                missing or past its bound, a peck cycle of too many pecks
#                and a G-code point beyond reach: refused with its line,
#                status 1
set -euo pipefail
harness=$1 data=$2 check=$3 controller=${4:-}
examples=$(cd "$data/../../../examples" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data"/*.nc "$work"
cd "$work"
stock=(--stock 0,0,-5,40,30,0 --size 64x48 --views top)

fail() { echo "$*"; exit 1; }

# Runs the harness with a bound on its time (a hang fails the test): the
# exit status in $status, its output in run.txt and run.err.
run() {
  set +e
  timeout 60 "$harness" "$@" > run.txt 2> run.err
  status=$?
  set -e
}

expect() {  # STATUS MESSAGE-ON-STDERR [LINE-ON-STDOUT]
  [ "$status" = "$1" ] || { cat run.txt run.err; fail "exit status $status, not $1"; }
  [ -z "$2" ] || grep -qF -- "$2" run.err || { cat run.err; fail "no message: $2"; }
  [ -z "${3:-}" ] || grep -qF -- "$3" run.txt || { cat run.txt; fail "no line: $3"; }
}

case $check in
same-out)
  for try in $(seq 20); do
    "$harness" --out r "${stock[@]}" --size 400x300 rapid.nc > rapid.txt 2>&1 & rapid=$!
    "$harness" --out r "${stock[@]}" --size 400x300 clean.nc > clean.txt 2>&1 & clean=$!
    set +e
    wait $rapid; rapidStatus=$?
    wait $clean; cleanStatus=$?
    set -e
    [ "$rapidStatus" = 1 ] && [ "$cleanStatus" = 0 ] ||
      { cat rapid.txt clean.txt; fail "try $try: rapid.nc exit $rapidStatus, clean.nc exit $cleanStatus"; }
    grep -q '^Error: Rapid material cut from CLID' rapid.txt || fail "try $try: rapid.nc printed no error"
    ! grep -q '^Error' clean.txt || fail "try $try: clean.nc printed another run's error"
    grep -qF "Reading '$work/rapid.cl'" rapid.txt && grep -qF "Reading '$work/clean.cl'" clean.txt ||
      { cat rapid.txt clean.txt; fail "try $try: a run printed another run's log"; }
    for out in rapid clean; do
      base=$(sed -n 's/^log: \(.*\)\.out$/\1/p' $out.txt)
      [ "$(grep -c "^image: $base-top.bmp\$" $out.txt)" = 1 ] ||
        { cat $out.txt; fail "try $try: $out.nc printed no image named after its log"; }
    done
    [ "$(grep '^log: ' rapid.txt)" = "$(grep '^log: ' clean.txt)" ] || moved=$((${moved:-0} + 1))
  done
  echo "in ${moved:-0} of 20 tries the runs overlapped and one log moved to r-2.out"
  # While another run holds r.out, this one writes r-2.out and its images
  # beside it; the other's images are left alone.
  rm -f r*.bmp
  flock -o r.out -c 'touch held; while [ -e held ]; do sleep 0.1; done' & holder=$!
  while [ ! -e held ]; do sleep 0.1; done
  run --out r "${stock[@]}" --views top,iso clean.nc
  rm held
  wait $holder
  expect 0 "" "log: $work/r-2.out"
  for view in top iso; do
    grep -qx "image: $work/r-2-$view.bmp" run.txt && [ -s r-2-$view.bmp ] || { cat run.txt; fail "no r-2-$view.bmp"; }
  done
  [ ! -e r-top.bmp ] || fail "the moved run wrote r-top.bmp"
  ;;
options)
  # Each option's numbers: damaged, hexadecimal, out of their bound, too
  # few: refused before anything runs.
  while IFS='|' read -r option value message; do
    run --out r --views top "$option" "$value" clean.nc
    expect 2 "kolbrane_run: $option $message"
    [ ! -e r.out ] || fail "$option $value: the run started"
  done <<EOF
--stock|0,0,0,nan,1,1|value 4 "nan": not a number
--stock|0x10,0,0,1,1,1|value 1 "0x10": text after the number
--stock|0,0,0,1e7,1,1|value 4 "1e7": out of range
--stock|0,0,0,1,1|6 values separated by ',' are needed
--stock|0,0,0,1,1,1,|6 values separated by ',' are needed
--stock|0,0,0,,1,1|value 4 "": no value
--motions|1e30|"1e30": text after the number
--motions|0|"0": out of range
--motions|99999999999|"99999999999": out of range
--motions|2abc|"2abc": text after the number
--size|64x48abc|value 2 "48abc": text after the number
--size|64.5x48|the sizes are whole numbers
--size|1x48|value 1 "1": out of range
EOF
  ;;
odd-files)
  ln -s /dev/full full.out
  run --out full "${stock[@]}" clean.nc
  expect 2 "full.out: the verification log cannot be written: Is a device"
  mkfifo pipe.out
  run --out pipe "${stock[@]}" clean.nc
  expect 2 "pipe.out: the verification log cannot be written: Is a named pipe"
  mkdir folder.out
  run --out folder "${stock[@]}" clean.nc
  expect 2 "folder.out: the verification log cannot be written: Is a directory"
  mkfifo f.apt
  run --out r f.apt
  expect 2 "f.apt: cannot be read: Is a named pipe"
  mkfifo pipe.qvn
  mkdir folder.qvn
  : > empty.qvn
  head -c 4096 /dev/urandom > binary.qvn
  for controller in pipe.qvn folder.qvn /dev/zero binary.qvn empty.qvn; do
    run --out r --controller "$controller" "${stock[@]}" clean.nc
    expect 2 "$controller: cannot be read: "
  done
  printf '// Section Others\nMaxArcRadius\t\tnan\n' > damaged.qvn
  run --out r --controller damaged.qvn "${stock[@]}" clean.nc
  expect 2 'damaged.qvn: cannot be read: line 2: MaxArcRadius "nan": not a number'
  printf 'ControllerFile\tpipe.qvn\nGcodefile\tclean.nc\n' > piped.job
  run --out r "${stock[@]}" piped.job
  expect 2 "pipe.qvn: cannot be read: Is a named pipe"
  mkfifo pipe.mdl
  printf 'IntegratedMachineFile\tpipe.mdl\nGcodefile\tclean.nc\n' > piped.job
  run --out r "${stock[@]}" piped.job
  expect 2 "/pipe.mdl could not be loaded: Is a named pipe"
  ;;
conversion)
  # One program per case: a header, the case's lines from file line 4 on,
  # and an end. Every line the emulator did not run as written (refused,
  # skipped, replaced or made up) is a problem: the run prints exactly the
  # expected PL.log lines, named by file line and N number, and exits 1.
  # A line in the controller's own words names no file line: the run
  # prints it after "file line N: ".
  long=$(printf 'X%.0s' $(seq 300))
  while IFS='|' read -r name block lines; do
    printf 'N10 G21 G90 G17\nN20 T1 M6\nN30 G0 X10. Y15. Z5.\n%b\nN90 G0 Z10.\nN99 M30\n' "$block" > "$name.nc"
    run --out r --controller "$controller" "${stock[@]}" "$name.nc"
    expected=$(printf '%b' "$lines")
    count=$(printf '%s\n' "$expected" | wc -l)
    expect 1 "$name.nc: the G-code conversion reported $count problem(s)" "--- conversion problems $work/PL.log"
    printed=$(sed -n '/^--- conversion problems/,/^---$/p' run.txt | sed '1d;$d')
    [ "$printed" = "$expected" ] || { cat run.txt; fail "$name: printed, not the expected lines"; }
    logged=$(printf '%s\n' "$expected" | sed 's/^file line [0-9]*: //')
    [ "$(grep -vx -e '' -e 'Pelmora .*' PL.log)" = "$logged" ] || { cat PL.log; fail "$name: PL.log"; }
  done <<EOF
control|N40 G1 X1\x01 F100|Error:\tLine 4 (N40) -  control character 0x01 in the block; block skipped
long|N40 G1 $long|Error:\tLine 4 (N40) -  line longer than 254 characters; block skipped
number|N40 G1 X1.2.3 F100|Error:\tLine 4 (N40) -  bad number X1.2.3; block skipped
division|#1=0\nN40 G1 X[10/#1] Y5 F100|Error:\tLine 5 (N40) -  division by zero; line skipped
arc|N40 G2 X10 Y10 R0.1 F100|Error:\tLine 4 (N40) -  no arc of radius 0.1 joins the start and end points; block skipped
while-without-end|N40 WHILE [#1 LT 3] DO1\n#1=#1+1|Error:\tLine 4 (N40) -  WHILE without END1; the lines after it run once
no-value|G1 X5 F100\nN60 X F400.|Warning:\tLine 5 (N60) -  X without a value; word skipped
nan|G1 Xnan Y15 F100|Warning:\tLine 4 -  X without a value; word skipped\nWarning:\tLine 4 -  the controller defines no letter n; word n skipped\nWarning:\tLine 4 -  the controller defines no letter a; word a skipped
exponent|#1=1e308\nG1 X#1 F100|Warning:\tLine 4 -  unknown word e in an expression; the expression ends there with the value -1
exponent-small|#1=2.5e1\nG1 X#1 F100|Warning:\tLine 4 -  unknown word e in an expression; the expression ends there with the value -1
comma|G1 X10,5 F100|Warning:\tLine 4 -  text ,5 outside a word skipped
codes|G1.5\nG0.01\nG-1\nG99999999999\nG77\nG77.5\nN70 M77|file line 4: G1.5 not parsed\nfile line 5: G0.01 not parsed\nfile line 6: G-1 not parsed\nfile line 7: G1e+11 not parsed\nfile line 8: G77 not parsed\nfile line 9: G77.5 not parsed\nfile line 10: M77 not parsed
twice|G1 X10 X20 F100|Warning:\tLine 4 -  X given twice in the block; X20 used
empty-brackets|G1 X[] F100|Warning:\tLine 4 -  an expression without a value; 0 used
whole-number|T2.5|Warning:\tLine 4 -  T2.5 is no whole number; T2 used
radius-and-centre|G1 X10 Y10 F100\nG2 X20 Y10 R5 I5 J0|Warning:\tLine 5 -  arc given by R and by centre words; R used
off-plane-centre|G1 X10 Y10 F100\nG2 X20 Y10 I5 J0 K2|Warning:\tLine 5 -  K is no centre word of an arc in this plane; word skipped
cycle-without-bottom|G81 X10 Y10 R2 F100\nG80|Error:\tLine 4 -  drilling cycle without its hole bottom Z; block skipped
cycle-without-level|G81 X10 Y10 Z-2 F100\nG80|Error:\tLine 4 -  drilling cycle without its R level; block skipped
level-after-cancel|G81 X10 Y10 Z-2 R2 F100\nG80\nG81 X20 Y10|Error:\tLine 6 -  drilling cycle without its R level; block skipped
negative-feed|G1 X5 F-100|Warning:\tLine 4 -  F-100 is negative; word skipped\nWarning:\tLine 4 -  feed move without a feed rate above 0; moved without one
negative-speed|S-500 M3|Warning:\tLine 4 -  S-500 is negative; word skipped
no-feed|G1 X5\nG1 X6|Warning:\tLine 4 -  feed move without a feed rate above 0; moved without one
return-to-missing-sequence|M98 P100\nM30\nO100\nG0 X2\nM99 P9999|Error:\tLine 8 -  sequence number N9999 not found; the program ends
condition-neither-1-nor-0|#1=2\nWHILE [#1] DO1\n#1=#1-1\nEND1|Error:\tLine 5 -  condition [#1] is 2, neither 1 nor 0; line skipped\nError:\tLine 7 -  END without WHILE; line skipped
sequence-twice|N60 N70 X1.|Warning:\tLine 4 (N60) -  N given twice in the block; N70 used
signed-numbers|N-5 X1.\nO-1\nO1.5|Warning:\tLine 4 -  N-5 is negative; word skipped\nWarning:\tLine 5 -  O-1 is negative; word skipped\nWarning:\tLine 6 -  O1.5 is no whole number; O1 used
loop-number|#1=0\nWHILE [#1 LT 1] DO 4\n#1=#1+1\nEND 4|Error:\tLine 5 -  DO4 is no loop number (1 to 3); line skipped\nError:\tLine 7 -  END4 is no loop number (1 to 3); line skipped
offset-without-p|G10 L2 X10 Y5|Warning:\tLine 4 -  L2 without P; fixture offset P1 set
EOF
  # An empty program is no program, nor one of comments: the run says so
  # and exits 1.
  : > empty.nc
  printf '%%\n%%\n' > percent.nc
  printf '(ONLY A COMMENT)\n' > comment.nc
  for program in empty.nc percent.nc comment.nc; do
    run --out r "${stock[@]}" $program
    expect 1 "$program: the G-code conversion reported 1 problem(s)" \
      "$(printf 'Warning:\tthe program holds no blocks; the CL file has its header only')"
  done
  # Lines of information alone are no problem: tool length offsets, and
  # M6 without a tool once T has loaded one.
  printf 'N10 G21 G90 T1 M6\nN20 G43 H1 G0 X10. Y15. Z5.\nN25 G1 Z-1. F100\nN30 M6\nN40 G49 G0 Z10.\nN50 M30\n' \
    > offsets.nc
  run --out r "${stock[@]}" offsets.nc
  expect 0 ""
  grep -qxF "$(printf 'Warning:\tLine 30 -  improper usage of load tool command')" PL.log || { cat PL.log; fail "no M6 line"; }
  # A binary program gets the window's message.
  cp "$harness" binary.nc
  run --out r "${stock[@]}" binary.nc
  expect 2 "Error: Unable to open file: $work/binary.nc: Holds binary (non-text) data"
  # A log that cannot be written whole under the file-size limit: the run
  # says so, the previous PL.log stays, and the status is 1.
  { printf 'N10 T1 M6\n'; for i in $(seq 3000); do printf 'N%d G1 %s\n' $((i + 10)) "$long"; done; printf 'M30\n'; } > many.nc
  echo 'the previous log' > PL.log
  set +e
  (ulimit -f 100; exec timeout 60 "$harness" --out r "${stock[@]}" many.nc > run.txt 2> run.err)
  status=$?
  set -e
  expect 1 "PL.log: cannot be written: File too large" "... and 2000 more"
  [ "$(cat PL.log)" = 'the previous log' ] || fail "PL.log was replaced in part"
  ;;
job)
  printf 'T1 M6\nG0 X1 Y1 Z5\nG1 Z-1 F100\nM30\n' > alone.nc
  run --out r "${stock[@]}" alone.nc
  expect 0 ""
  grep -q '^[0-9]* CUTTER/ 1, 0, 0, 0, 0, 0, 3 *$' alone.cl || { cat alone.cl; fail "not the default tool"; }
  grep -qx 'Warning: No job gives tool 1: the default tool, 1 in across and 3 in long with set length 0, cuts its moves' \
    r.out || { cat r.out; fail "the made-up tool is not named"; }
  # The example mill's programs give the spindle nose: alone, with made-up
  # tools of set length 0, they pass 4 in above the block; their jobs give
  # the tools' set lengths.
  cp "$examples"/mill/*.nc "$examples"/mill/*.job .
  for program in pocket:'1 2' rapid-into-block:1; do
    tools=${program#*:} program=${program%:*}
    run --out r --stock -2,-1.75,-11.25,2,1.75,-9.75 $program.nc
    expect 1 "$program.nc: no motion removed material from the stock" \
      "Warning: No motion removed material from the stock"
    for tool in $tools; do
      grep -qx "Warning: No job gives tool $tool: the default tool, 1 in across and 3 in long with set length 0, cuts its moves" \
        r.out || { cat r.out; fail "$program.nc: tool $tool is not named"; }
    done
  done
  run --out r pocket.job
  expect 0 ""
  ! grep -q 'No job gives' r.out || { cat r.out; fail "a job's tool is named as made up"; }
  run --out r rapid-into-block.job
  expect 1 "" "Error: Rapid material cut from CLID 110 to 120"
  # Without stock nothing is cut: the run passes nothing.
  run --out r --size 64x48 --views top alone.nc
  expect 1 "alone.nc: no stock, nothing is cut; give one with --stock"
  # Nor with fixtures alone, whose material is no part to verify.
  printf 'CUTTER/10,0,0,0,0,0,50\nFBOX/0,0,0,50,50,20\nFROM/10,10,100\nGOTO/10,10,50\nFINI\n' > fixtures.apt
  run --out r --size 64x48 --views top fixtures.apt
  expect 1 "fixtures.apt: no stock, nothing is cut; give one with --stock"
  # A CL file the converter did not write (a CAM system's own) stays; the
  # conversion takes the next name, which a later run replaces.
  printf 'PARTNO/ FROM THE CAM SYSTEM\nFINI\n' > alone.cl
  cam=$(cksum < alone.cl)
  for try in 1 2; do
    run --out r "${stock[@]}" alone.nc
    expect 0 "" "CL file: $work/alone-2.cl ($work/alone.cl was not written by the G-code converter)"
    [ "$(cksum < alone.cl)" = "$cam" ] || fail "the CAM system's CL was replaced"
    grep -q 'CUTTER/ 1' alone-2.cl || { cat alone-2.cl; fail "no conversion in alone-2.cl"; }
  done
  ;;
nothing-cut)
  for depth in 12 9; do
    printf 'CUTTER/6,0,0,0,0,0,25\nFROM/5,5,20\nGOTO/5,5,%s\nGOTO/5,5,20\nFINI\n' $depth > plunge$depth.apt
  done
  for read in "" --run-time; do
    run --out r $read --stock 0,0,0,20,10,10 plunge12.apt
    expect 1 "plunge12.apt: no motion removed material from the stock" \
      "Warning: No motion removed material from the stock: check the work offset"
    run --out r $read --stock 0,0,0,20,10,10 plunge9.apt
    expect 0 ""
    ! grep -q 'No motion removed' run.txt || { cat run.txt; fail "a cut run said it cut nothing"; }
  done
  ;;
cut-off)
  printf 'CUTTER/6,0,0,0,0,0,25\nFROM/0,0,10\nGOTO/5,5,10\nGOTO/10,5,10\n' > cut.apt
  { cat cut.apt; echo FINI; } > whole.apt
  for read in "" --run-time; do
    run --out r $read --stock 0,0,0,20,10,12 cut.apt
    expect 1 "" "Error: The program ends without FINI: it may be cut off"
    run --out r $read --stock 0,0,0,20,10,12 whole.apt
    expect 0 ""
  done
  # A line that starts with a zero byte is binary data, read whole or at
  # run time: named, never skipped as blank.
  { head -3 cut.apt; printf '\0GOTO/5,5,-2\n'; tail -n +4 cut.apt; echo FINI; } > zero.apt
  for read in "" --run-time; do
    run --out r $read --stock 0,0,0,30,10,5 zero.apt
    expect 1 "" "The file '$PWD/zero.apt' is not Kolbrane data. It contains binary (non-text) data"
  done
  # Lines that hold no statement are no program, as an empty file is none.
  while IFS='|' read -r lines status message; do
    printf "$lines" > none.apt
    run --out r --stock 100,100,0,110,110,5 none.apt
    expect "$status" "" "${message:+The file '$PWD/none.apt' }$message"
    run --out r --run-time --stock 100,100,0,110,110,5 none.apt
    expect "$status" "" "${message:+Error: The program ends without FINI}"
  done <<'EOF'
|1|is not Kolbrane data. It has no GOTO statements
   \n\n\t\n|1|is not Kolbrane data. It has no GOTO statements
$$ a comment\n\n$$ another\n|1|is not Kolbrane data. It has no GOTO statements
FINI\n|0|
EOF
  # An INC file: the header, a rapid to (5, 5, 10) at byte 94, a feed rate
  # of 10 at 108 and a feed move to (20, 5, 10) at 114, 128 bytes in all.
  {
    printf '\xe7\xe6\x2e\x01'; head -c 90 /dev/zero
    printf '\x00\x06\x00\x00\xa0\x40\x00\x00\xa0\x40\x00\x00\x20\x41'
    printf '\xcc\x02\x00\x00\x20\x41'
    printf '\x01\x06\x00\x00\xa0\x41\x00\x00\xa0\x40\x00\x00\x20\x41'
  } > whole.inc
  while read -r size status message; do
    head -c "$size" whole.inc > cut.inc
    for read in "" --run-time; do
      run --out r $read --stock 0,0,0,30,10,5 cut.inc
      expect "$status" "" "$message"
    done
  done <<'EOF'
95 1 INC record type 0 at byte 94: cut short by the end of the file
96 1 INC record type 0 at byte 94: cut short by the end of the file
100 1 INC record type 0 at byte 94: cut short by the end of the file
108 0
110 1 INC record type 204 at byte 108: cut short by the end of the file
114 0
127 1 INC record type 1 at byte 114: cut short by the end of the file
128 0
EOF
  # A world transform (record 206) before the moves: its twelve values of
  # eight bytes each, 0, 1 (I), 10 (T), a NaN (N) or 2e6 (F).
  while read -r values status message; do
    {
      printf '\xe7\xe6\x2e\x01'; head -c 90 /dev/zero
      printf '\xce\x30'
      for v in $(echo "$values" | fold -w1); do
        case $v in
          0) head -c 8 /dev/zero ;;
          I) printf '\x00\x00\x00\x00\x00\x00\xf0\x3f' ;;
          T) printf '\x00\x00\x00\x00\x00\x00\x24\x40' ;;
          N) printf '\x00\x00\x00\x00\x00\x00\xf8\x7f' ;;
          F) printf '\x00\x00\x00\x00\x80\x84\x3e\x41' ;;
        esac
      done
      tail -c 34 whole.inc
    } > world.inc
    run --out r --stock 0,0,0,40,10,5 world.inc
    expect "$status" "" "$message"
  done <<'EOF'
I000I000I000 0
I000I000IT00 0
000000000000 1 INC record type 206 at byte 94: world coordinates (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) refused: its axes are of no length or lie in one plane
I000I0000000 1 INC record type 206 at byte 94: world coordinates (1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0) refused: its axes are of no length or lie in one plane
I000I000I00N 1 INC record type 206 at byte 94: world coordinates (1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, nan) refused: a value is not finite
I000I000IF00 1 INC record type 206 at byte 94: world coordinates (1, 0, 0, 0, 1, 0, 0, 0, 1, 2e+06, 0, 0) refused: a value lies beyond 1e+06
EOF
  ;;
solids)
  # A 4 in (100 mm) block, a fixture beside it along X, Y or both, a
  # plunge beside the fixture and one into it: the second alone is
  # reported, also where the fixture lies beyond the verdict model's grids.
  while read -r units width height; do
    for gap in 0 1 3 10; do
      for along in x y xy; do
        near=$(echo "$width * (1 + $gap)" | bc -l) far=$(echo "$width * (1.25 + $gap)" | bc -l)
        side=$(echo "$width * 0.25" | bc -l) across=$(echo "$width * 0.75" | bc -l)
        middle=$(echo "$width * (1.125 + $gap)" | bc -l) half=$(echo "$width * 0.5" | bc -l)
        case $along in
          x) fixture="$near,$side,0,$far,$across" into="$middle,$half" beside="$middle,-$half" ;;
          y) fixture="$side,$near,0,$across,$far" into="$half,$middle" beside="-$half,$middle" ;;
          xy) fixture="$near,$near,0,$far,$far" into="$middle,$middle" beside="$middle,-$half" ;;
        esac
        {
          echo "UNITS/$units"
          echo "CBOX/0,0,0,$width,$width,$height"
          echo "FCBOX/$fixture,$(echo "$height * 2" | bc -l)"
          echo "CUTTER/$(echo "$width / 16" | bc -l),0,0,0,0,0,$(echo "$height * 3" | bc -l)"
          for at in "$beside" "$into"; do
            echo "GOTO/$at,$(echo "$height * 3" | bc -l)"
            echo "GOTO/$at,$height"
            echo "GOTO/$at,$(echo "$height * 3" | bc -l)"
          done
          echo FINI
        } > beside.apt
        for views in top iso; do
          run --out r --views $views beside.apt
          expect 1 "" "Error: Fixture material cut from CLID 8 to 9"
          [ "$(grep -c '^Error' run.txt)" = 1 ] || { cat run.txt; fail "$units, $gap widths along $along: not one error"; }
        done
      done
    done
  done <<EOF
INCHES 4 1
MM 100 25
EOF
  # Sizes beyond float or beyond a million units, and no numbers: the
  # statement is refused.
  while read -r statement keyword; do
    printf '%s\nCBOX/0,0,0,4,4,1\nCUTTER/0.25,0,0,0,0,0,3\nGOTO/2,2,2\nFINI\n' "$statement" > absurd.apt
    run --out r --views top --size 64x48 absurd.apt
    expect 1 "absurd.apt: read with errors" "Bad parameter(s) for '$keyword' keyword"
  done <<EOF
CYL/0,0,-5,0,0,0,3e38 CYL
FCYL/0,0,0,0,0,1,2e6 FCYL
CBOX/0,0,0,1e308,1,1 CBOX
FCBOX/0,0,0,3e38,1,1 FCBOX
BOX/0,0,0,nan,1,1 BOX
FBOX/999999,0,0,10,1,1 FBOX
CYL/inf,0,0,0,0,1,1 CYL
EOF
  # A job's records out of range: refused, with status 1 or 2.
  while read -r record; do
    printf 'Gcodefile\tfixture.nc\nTool Mill Apt7\t1\t6 0 0 0 0 0 25 0 T1\n%s\n' "$record" > absurd.job
    run --out r --views top --size 64x48 absurd.job
    [ "$status" = 1 ] || [ "$status" = 2 ] || { cat run.txt run.err; fail "$record: exit status $status"; }
  done <<EOF
StockCylinder 0 0 -5 0 0 0 1e308
StockBox 0 0 -5 3e38 30 0
FixtureBox 1e7 0 -5 1.1e7 30 0
EOF
  # A job's cylinder or box no solid comes from: refused with its line.
  while IFS='|' read -r record message; do
    printf 'Gcodefile\tfixture.nc\nTool Mill Apt7\t1\t6 0 0 0 0 0 25 0 T1\n%s\n' "$record" > absurd.job
    run --out r --views top --size 64x48 absurd.job
    expect 2 "absurd.job, line 3: $message"
  done <<EOF
StockCylinder 0 0 -5 0 0 0|StockCylinder: fewer than 7 values
StockBox 0 0 -5 30 30 -5|StockBox: no box: it has no extent in z
StockCylinder 0 0 -5 0 0 0 -0|StockCylinder: no cylinder: its radius is not above 0.0001
FixtureCylinder 0 0 -5 0 0 0 1e-320|FixtureCylinder: no cylinder: its radius is not above 0.0001
FixtureCylinder 0 0 -5 0 0 3e38 1|FixtureCylinder: value 6 "3e38" is out of range
StockBox 0 0 -5 1000001 30 0|StockBox: value 4 "1000001" is out of range
EOF
  ;;
damaged-apt)
  while read -r statement keyword; do
    printf 'CUTTER/6,0,0,0,0,0,25\nFROM/0,0,10\n%s\nGOTO/5,5,10\nFINI\n' "$statement" > damaged.apt
    run --out r --stock 0,0,0,10,10,5 damaged.apt
    expect 1 "damaged.apt: read with errors" "Bad parameter(s) for '$keyword' keyword"
    grep -qF -- "'$statement'" run.txt || { cat run.txt; fail "$statement: the log does not name it"; }
  done <<EOF
GOTO/50,30abc,-6 GOTO
GOTO/3.0.5,0,10 GOTO
GOTO/50,,30,-6 GOTO
GOTO/1000001,0,100 GOTO
CUTTER/10,X,0,0,0,0,5 CUTTER
FEDRAT/MMPM,-600 FEDRAT
LOADTL/nan LOADTL
THREAD/0,0,-10,-1,0.5 THREAD
CYCLE/DEEP,1000000,INCR,1,IPM,5 CYCLE
CYCLE/BRKCHP,3e38,INCR,1,IPM,5 CYCLE
PPRINT/TURN,DIAMOND,abc,0.5,55,0 PPRINT
EOF
  # A rapid move whose X is no number, in a Vozidud INC file: the header,
  # then rapids to (5, 5, 10), (NaN, 5, 10) and (5, 5, 10).
  {
    printf '\xe7\xe6\x2e\x01'; head -c 90 /dev/zero
    printf '\x00\x06\x00\x00\xa0\x40\x00\x00\xa0\x40\x00\x00\x20\x41'
    printf '\x00\x06\x00\x00\xc0\x7f\x00\x00\xa0\x40\x00\x00\x20\x41'
    printf '\x00\x06\x00\x00\xa0\x40\x00\x00\xa0\x40\x00\x00\x20\x41'
  } > damaged.inc
  run --out r --stock 0,0,0,10,10,5 damaged.inc
  expect 1 "damaged.inc: read with errors" "Bad parameter(s) for 'GOTO' keyword"
  grep -qF "'GOTO / nan, 5.000000, 10.000000'" run.txt || { cat run.txt; fail "the INC move is not named"; }
  # A G-code point beyond reach converts to a GOTO that is refused.
  printf 'G0 X0 Y0 Z10\nG0 X2000000\nG0 X5 Y5\nM30\n' > far.nc
  run --out r --stock 0,0,0,10,10,5 --controller "$controller" far.nc
  expect 1 "far.nc: read with errors" "'2 GOTO / 2000000, 0, 10'"
  ;;
over-inputs)
  # Each case in a folder of its own: its files, the run, what it names.
  # The folder's files (a link by where it leads) before and after.
  listing() {
    for f in $(ls -A | grep -v '^run\.'); do
      if [ -L "$f" ]; then echo "$f -> $(readlink "$f")"; else echo "$f $(cksum < "$f")"; fi
    done
  }
  printf 'CUTTER/6,0,0,0,0,0,25\nFROM/0,0,10\nGOTO/5,5,-2\nFINI\n' > apt.txt
  printf 'Gcodefile\ty.cl\nStockBox\t0\t0\t-5\t40\t30\t0\n' > gcodefile.txt
  printf 'Gcodefile\trapid.nc\nIntegratedMachineFile\tm/mill.mdl\nStockBox\t0\t0\t-5\t40\t30\t0\n' > machine.txt
  # Another run holds the log PREFIX.out: this run's files take PREFIX-2.
  hold() { flock "$1" sleep 60 > /dev/null 2>&1 & holder=$!; while flock -n "$1" true; do sleep 0.1; done; }
  holder=
  while IFS='|' read -r setup options output input; do
    mkdir case && cd case
    eval "$setup"
    before=$(listing)
    run $options
    expect 2 "kolbrane_run: the $output would be written over the $input: nothing is written"
    [ "$(listing)" = "$before" ] || { echo "$before"; listing; fail "$setup: the run wrote a file"; }
    [ -z "$holder" ] || { kill "$holder"; holder=; }
    cd .. && rm -rf case
  done <<EOF
cp ../apt.txt y.out|--out y y.out|verification log $work/case/y.out|program $work/case/y.out
cp ../apt.txt r-top.bmp|--out r --views top r-top.bmp|image $work/case/r-top.bmp|program $work/case/r-top.bmp
cp $controller kolbrane_run.out; cp ../rapid.nc .|--controller kolbrane_run.out rapid.nc|verification log $work/case/kolbrane_run.out|controller file $work/case/kolbrane_run.out
cp $controller kolbrane_run.err; cp ../rapid.nc .|--controller kolbrane_run.err rapid.nc|machine error log $work/case/kolbrane_run.err|controller file $work/case/kolbrane_run.err
cp ../rapid.nc .; ln -s rapid.nc rapid.cl|rapid.nc|CL file $work/case/rapid.cl|program $work/case/rapid.nc
cp ../rapid.nc .; ln -s rapid.nc PL.log|rapid.nc|conversion log $work/case/PL.log|program $work/case/rapid.nc
cp ../rapid.nc y.cl; cp ../gcodefile.txt y.job|y.job|CL file $work/case/y.cl|job's program $work/case/y.cl
cp ../apt.txt r-2.out; hold r.out|--out r r-2.out|verification log $work/case/r-2.out|program $work/case/r-2.out
cp ../apt.txt r-2-top.bmp; hold r.out|--out r --views top r-2-top.bmp|image $work/case/r-2-top.bmp|program $work/case/r-2-top.bmp
cp -r $examples/mill m; cp ../rapid.nc .; cp ../machine.txt j.job; ln -s m/X.dat r.err|--out r j.job|machine error log $work/case/r.err|machine axis file $work/case/m/X.dat
EOF
  ;;
*)
  fail "unknown check $check"
  ;;
esac
