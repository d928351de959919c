#!/usr/bin/env bash
# A machine loaded headless gives the golden assembly dump and session log
# (times and the checkout's own directory masked).
#   golden_test.sh machine_check model.mdl setup|none tools-directory golden-prefix
set -euo pipefail
check=$1 model=$2 setup=$3 tools=$4 golden=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ "$setup" = none ] && setup=
"$check" --out "$work" --tools "$tools" "$model" $setup
mask() { sed -e 's/Time: .*/Time: <time>/' -e "s#$(dirname "$model")#<machine>#g" "$1"; }
if [ -n "${UPDATE_GOLDEN:-}" ]; then
  cp "$work/ASSM.DMP" "$golden.ASSM.DMP"
  mask "$work/session.log" > "$golden.session.log"
fi
diff "$golden.ASSM.DMP" "$work/ASSM.DMP"
diff "$golden.session.log" <(mask "$work/session.log")
