#!/usr/bin/env bash
# machine_check fails, naming what it could not read, when anything it was
# given cannot be read: the setup (also an empty, other or binary one), the tools
# directory, the model, the output directory. A named pipe is refused, not waited on.
#   unread_inputs_test.sh machine_check model.mdl setup tools-directory
set -euo pipefail
check=$1 model=$2 setup=$3 tools=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/pipe.setup"
mkdir "$work/no-tools"

expect_unread() {  # MESSAGE ARGUMENTS...
  local message=$1
  shift
  set +e
  timeout 60 "$check" "$@" > /dev/null 2> "$work/err"
  local status=$?
  set -e
  [ "$status" = 1 ] || { cat "$work/err"; echo "exit status $status, not 1: $*"; exit 1; }
  grep -qF -- "$message" "$work/err" || { cat "$work/err"; echo "no message: $message"; exit 1; }
}

"$check" --out "$work" --tools "$tools" "$model" "$setup" > /dev/null
expect_unread "Unable to read setup file $work/pipe.setup: Is a named pipe" \
  --out "$work" --tools "$tools" "$model" "$work/pipe.setup"
expect_unread "Unable to read setup file $work/missing.setup: No such file or directory" \
  --out "$work" --tools "$tools" "$model" "$work/missing.setup"
: > "$work/empty.setup"
printf 'G0 X1\nM30\n' > "$work/other.setup"
for other in empty other; do
  expect_unread "Unable to read setup file $work/$other.setup: it holds no setup statement" \
    --out "$work" --tools "$tools" "$model" "$work/$other.setup"
done
head -c 4096 /dev/zero > "$work/binary.setup"
expect_unread "Unable to read setup file $work/binary.setup: Holds binary (non-text) data" \
  --out "$work" --tools "$tools" "$model" "$work/binary.setup"
expect_unread "Tool libraries not available in $work/no-tools" --out "$work" --tools "$work/no-tools" "$model" "$setup"
expect_unread "Unable to read the machine model $work/missing.mdl: No such file or directory" \
  --out "$work" --tools "$tools" "$work/missing.mdl"
expect_unread "Unable to write the session logs in $work/missing" --out "$work/missing" --tools "$tools" "$model" "$setup"
