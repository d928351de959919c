#!/usr/bin/env bash
# machine_check fails, naming the file, when what it writes does not reach
# the file: a directory in the place of ASSM.DMP, a named pipe in the place
# of any of its files (refused at once, never waited on), and a full device
# in the place of ASSM.DMP or session.log; and a file it writes that is one
# it reads.
#   write_faults_test.sh machine_check model.mdl setup tools-directory
set -euo pipefail
check=$1 model=$2 setup=$3 tools=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect_unwritten() {  # OUT-DIRECTORY MESSAGE
  local out=$1 message=$2
  set +e
  timeout 60 "$check" --out "$out" --tools "$tools" "$model" "$setup" > /dev/null 2> "$work/err"
  local status=$?
  set -e
  [ "$status" = 1 ] || { cat "$work/err"; echo "exit status $status, not 1: $message"; exit 1; }
  grep -qF -- "$message" "$work/err" || { cat "$work/err"; echo "no message: $message"; exit 1; }
}

mkdir -p "$work/dir/ASSM.DMP"
expect_unwritten "$work/dir" "Unable to write $work/dir/ASSM.DMP: Is a directory"
for file in ASSM.DMP session.log session.err; do
  mkdir "$work/pipe-$file"
  mkfifo "$work/pipe-$file/$file"
  expect_unwritten "$work/pipe-$file" "$file: Is a named pipe"
done
if [ -w /dev/full ]; then
  mkdir "$work/full-dump" "$work/full-log"
  ln -s /dev/full "$work/full-dump/ASSM.DMP"
  expect_unwritten "$work/full-dump" "Unable to write $work/full-dump/ASSM.DMP: No space left on device"
  ln -s /dev/full "$work/full-log/session.log"
  expect_unwritten "$work/full-log" "Unable to write $work/full-log/session.log: No space left on device"
fi

# A file the check writes that is one it reads (an axis file, the setup or
# a library, through a link) is refused before anything is written: every
# file read stays as it was.
cp -r "$(dirname "$model")" "$work/mill"
cp -r "$tools" "$work/tools"
for target in "$work/mill/X.dat" "$work/mill/$(basename "$setup")" "$work/tools/tool.lib"; do
  rm -rf "$work/over"
  mkdir "$work/over"
  ln -s "$target" "$work/over/session.err"
  before=$(cksum < "$target")
  set +e
  timeout 60 "$check" --out "$work/over" --tools "$work/tools" "$work/mill/$(basename "$model")" \
    "$work/mill/$(basename "$setup")" > /dev/null 2> "$work/err"
  status=$?
  set -e
  [ "$status" = 1 ] && grep -qF "the error log $work/over/session.err would be written over the" "$work/err" ||
    { cat "$work/err"; echo "exit status $status: $target not refused"; exit 1; }
  [ "$(cksum < "$target")" = "$before" ] || { echo "$target was written over"; exit 1; }
  [ ! -e "$work/over/session.log" ] || { echo "the check wrote its log beside a refused one"; exit 1; }
done
