#!/usr/bin/env bash
# The README's batch recipe, run as written: programs and jobs in folders
# and subfolders, two programs of one name among them, each run keeping
# its own results, and the failing runs listed with their exit status.
#
#   readme_batch_test.sh HARNESS README EXAMPLES_DIR DATA_DIR
#
# Exits 77 (skipped) without GNU parallel, which scripts/setup installs.
set -euo pipefail
harness=$1 readme=$2 examples=$3 data=$4
command -v parallel > /dev/null || { echo "GNU parallel is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "$*"; exit 1; }

# The recipe: the indented lines from "mkdir -p results" to the awk line.
sed -n '/^    mkdir -p results$/,/^    awk /p' "$readme" | sed 's/^    //' > recipe.sh
grep -q '^awk ' recipe.sh || fail "no batch recipe in $readme"

mkdir -p build/tools jobs programs/old
ln -s "$harness" build/tools/kolbrane_run
cp "$data/fixture.job" "$data/fixture.nc" "$data/clean.job" "$data/clean.nc" jobs
cp "$examples/pocket-and-holes.apt" programs/part.apt
cp "$examples/five-axis-ball.apt" programs/old/part.apt

# Each program: its exit status and the errors its log holds.
declare -A expected=(
  [jobs/fixture.job]="1|Error: Fixture material cut from CLID 30 to 40"
  [jobs/clean.job]="0|"
  [programs/part.apt]="1|Error: Rapid material cut from CLID 21 to 24"
  [programs/old/part.apt]="0|")

listed=$(bash recipe.sh 2>&1) || fail "the recipe failed: $listed"
[ "$(sed 1d results/jobs.txt | wc -l)" = ${#expected[@]} ] || { cat results/jobs.txt; fail "not every program was run"; }
# Each run: its status, and the log printed into its own results file.
while IFS=$'\t' read -r _ _ _ _ _ _ status _ command; do
  read -r -a words <<< "$command"
  program=${words[-4]} printed=${words[-2]}
  [ -n "${expected[$program]+x}" ] || fail "an unexpected run: $command"
  [ "$status" = "${expected[$program]%%|*}" ] || fail "$program: exit $status"
  grep -qx -- "--- verification log .*" "$printed" || { cat "$printed"; fail "$program: no log in $printed"; }
  [ "$(grep '^Error' "$printed" || true)" = "${expected[$program]#*|}" ] || { cat "$printed"; fail "$program: not its own errors in $printed"; }
  # An APT program is read itself, a job through its CL file beside it.
  grep -qF "Reading '$work/${program%.*}." "$printed" || { cat "$printed"; fail "$program: $printed is another program's"; }
  unset "expected[$program]"
done < <(sed 1d results/jobs.txt)
[ ${#expected[@]} = 0 ] || fail "runs sharing results: ${!expected[*]}"
# The last line lists the failing runs.
[ "$(printf '%s\n' "$listed" | awk '{ print $2, $3 }' | sort)" = "$(printf '1 jobs/fixture.job\n1 programs/part.apt')" ] ||
  fail "the listed failures: $listed"
