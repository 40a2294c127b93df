#!/usr/bin/env bash
# What CI costs: clones HEAD into a fresh folder, runs `bash .ci/run` there
# with ccache off under /usr/bin/time and prints the CPU seconds (user +
# system) of the build and of the tests and the wall time of each and of the
# whole run. Extra arguments go before the run, e.g. `taskset -c 0,1` to pin
# it to two cores:
#   bash tools/ci-budget.sh taskset -c 0,1
# Beside the measured figures it prints the estimate for two cores: the CPU
# seconds of the build and of the tests over two cores, plus the wall time of
# the paced cases (ctest label "paced": they keep the frame interval and wait
# for the clock, not for a core).
# The clone and its log stay in the folder printed first (QEL_CI_BUDGET_DIR
# chooses it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${QEL_CI_BUDGET_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/qel-ci-budget.XXXXXX")}
mkdir -p "$work"
echo "folder: $work"
rm -rf "$work/qel"
git clone -q "$root" "$work/qel"
git -C "$work/qel" log -1 --format='commit: %h %s'
times=$work/steps
: >"$times"
status=0
CCACHE_DISABLE=1 QEL_CI_TIMES=$times /usr/bin/time -f 'total %U %S %e' -o "$work/total" \
  "$@" bash "$work/qel/.ci/run" >"$work/log" 2>&1 || status=$?
cat "$times" "$work/total" | awk '
  { cpu = $2 + $3; printf "%-6s cpu %8.0f s (user %.0f, system %.0f)  wall %7.0f s\n", $1, cpu, $2, $3, $4 }'
# The paced cases' wall seconds, from the costs ctest recorded.
build=$work/qel/build/test
paced=0
if [ -f "$build/Testing/Temporary/CTestCostData.txt" ]; then
  paced=$( (cd "$build" && ctest -N -L '^paced$' 2>/dev/null) | sed -n 's/^ *Test *#[0-9]*: *//p' |
    awk 'NR == FNR { want[$1] = 1; next } ($1 in want) { s += $3 } END { printf "%.0f", s }' \
      - "$build/Testing/Temporary/CTestCostData.txt")
fi
awk -v paced="$paced" '
  { cpu += $2 + $3 }
  END {
    printf "2-core estimate %.0f s, %.0f min (build and tests: %.0f cpu s over 2 cores, + %.0f s of paced cases)\n",
      cpu / 2 + paced, (cpu / 2 + paced) / 60, cpu / 2, paced
  }' "$times"
tail -n 3 "$work/log"
echo "exit: $status"
exit "$status"
