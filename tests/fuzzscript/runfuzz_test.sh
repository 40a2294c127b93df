#!/usr/bin/env bash
# Runs tools/run-fuzz.sh on targets of its own (tests/fuzzscript/planted.cpp
# built with clang's libFuzzer) and checks its verdict: a clean target
# passes, a signed overflow fails the run, whether UndefinedBehaviorSanitizer
# halts the target or lets it go on after its report, and a slow input is a
# warning line that passes. Each run keeps its own folder: a later run
# leaves the findings of an earlier one.
# Usage: runfuzz_test.sh    (exit 77, skipped, without clang's libFuzzer)
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${QEL_TEST_TMP:-${TMPDIR:-/tmp}}/qel-runfuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v clang++ >/dev/null || { echo "SKIP: no clang++"; exit 77; }
mkdir -p "$work/build/fuzz"
if ! clang++ -fsanitize=fuzzer -x c++ - -o "$work/probe" <<<'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' 2>/dev/null; then
  echo "SKIP: clang++ has no libFuzzer run time"
  exit 77
fi

# One row per target: name | compile flags | the script's expected exit code.
cases=$(cat <<'ROWS'
clean|-fsanitize=fuzzer,undefined -fno-sanitize-recover=undefined|0
overflow_halts|-DPLANTED_OVERFLOW -fsanitize=fuzzer,undefined -fno-sanitize-recover=undefined|1
overflow_goes_on|-DPLANTED_OVERFLOW -fsanitize=fuzzer,undefined|1
slow|-DPLANTED_SLOW -fsanitize=fuzzer,undefined -fno-sanitize-recover=undefined|0
ROWS
)

while IFS='|' read -r name flags code; do
  # shellcheck disable=SC2086  # the flags are words
  clang++ -O1 -g $flags "$root/tests/fuzzscript/planted.cpp" -o "$work/build/fuzz/fuzz_$name" ||
    fail "$name: the planted target does not build"
  # A seed that reaches the planted addition at once.
  mkdir -p "$work/build/corpus/$name"
  printf '\001\000\000\000' >"$work/build/corpus/$name/positive"
  FUZZ_PREBUILT=1 FUZZ_BUILD="$work/build" FUZZ_SECONDS=1 FUZZ_PARALLEL=1 FUZZ_SLOW_SECONDS=1 FUZZ_RUN="$name" \
    bash "$root/tools/run-fuzz.sh" 1 "$name" >"$work/$name.out" 2>&1
  got=$?
  [ "$got" -eq "$code" ] || fail "$name: run-fuzz.sh exited $got, expected $code: $(cat "$work/$name.out")"
  grep -q "^$name: runs " "$work/$name.out" || fail "$name: no summary line: $(cat "$work/$name.out")"
  echo "ok: $name"
done <<<"$cases"

grep -q "^slow: runs .*, findings 0, sanitizer reports 0, exit 0" "$work/slow.out" ||
  fail "the slow unit counted as a finding: $(cat "$work/slow.out")"
grep -q "^slow: warning: slow units 1 " "$work/slow.out" || fail "no warning of the slow unit: $(cat "$work/slow.out")"
# The runs after it left the first overflow's findings and log in its folder.
ls "$work/build/runs/overflow_halts/findings/overflow_halts-crash-"* >/dev/null 2>&1 ||
  fail "the first run's finding is gone: $(ls -R "$work/build/runs")"
[ "$(readlink "$work/build/runs/latest")" = slow ] || fail "latest does not name the last run"
# A run never writes into an earlier run's folder.
FUZZ_PREBUILT=1 FUZZ_BUILD="$work/build" FUZZ_SECONDS=1 FUZZ_RUN=clean \
  bash "$root/tools/run-fuzz.sh" 1 clean >"$work/again.out" 2>&1
[ $? -eq 2 ] || fail "a second run of the same name did not refuse: $(cat "$work/again.out")"
echo "ok: runs keep their folders"
