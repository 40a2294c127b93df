#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, seeds their corpora from
# the generated data folder and runs every target for some minutes.
#
#   bash tools/run-fuzz.sh [minutes per target] [target ...]
#
# Minutes 0 builds the targets and seeds their corpora without running them
# (a check that the fuzz configuration builds); FUZZ_SECONDS, when set, gives
# the time per target in seconds instead of minutes (short smoke runs).
# Targets are the stems of fuzz/*.cpp (tgbinparser, xmlparse, ...); without
# names every target runs. FUZZ_PARALLEL (default 2) targets run at a time,
# one process each; FUZZ_JOBS (default every core) build jobs. Per target
# the build folder keeps its corpus (build/fuzz/corpus/<target>, seeded by
# tools/fuzz-seeds.sh from the generated data folder). Every run writes a
# folder of its own, build/fuzz/runs/<FUZZ_RUN> (default the date and time
# and the script's process id; build/fuzz/runs/latest names the last one),
# with each target's log (logs/<target>.log) and the inputs its fuzzer
# kept (findings/<target>-crash-..., -leak-, -timeout-, -oom-, and
# -slow-unit-); earlier runs stay as they were (remove build/fuzz/runs to
# clean them). A summary line per target gives the runs, the coverage of
# its final statistics, its findings and sanitizer reports. The exit status
# is non-zero when a target does not build, or when any target finds
# something (a crash, a leak, a time-out or an out-of-memory stop: every
# kept input but a slow unit), its fuzzer ends in error, or its log holds a
# sanitizer's report (a report the program went on after counts as well).
# A slow unit (an input that took longer than FUZZ_SLOW_SECONDS, default
# 10, which a loaded machine makes of harmless inputs) is a warning line,
# not a finding; an input that runs FUZZ_TIMEOUT seconds (default 60) is a
# time-out.
#
# FUZZ_BUILD (default build/fuzz) is the build folder. FUZZ_PREBUILT=1 runs
# the programs already in $FUZZ_BUILD/fuzz (fuzz_<target>) on the corpora
# there, without installing, building or seeding (the script's own test).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
[ $# -gt 0 ] && shift
seconds=${FUZZ_SECONDS:-$((minutes * 60))}
parallel=${FUZZ_PARALLEL:-2}
# Build jobs (FUZZ_JOBS, default every core).
jobs=${FUZZ_JOBS:-$(nproc)}

build=${FUZZ_BUILD:-$root/build/fuzz}
dict="$build/chunktypes.dict"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

if [ "${FUZZ_PREBUILT:-0}" != 1 ]; then
  # The project's packages, then clang and the libFuzzer run time, which only
  # this script needs.
  bash "$root/tools/install-deps.sh"
  fuzz_pkgs=(clang libclang-rt-14-dev)
  missing=()
  for p in "${fuzz_pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi

  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELEASE="-O1 -gline-tables-only" \
    -DQEL_BUILD_FUZZ=ON -DQEL_BUILD_TESTS=OFF
  build_targets=(qel_gamedata qel_soundsamples qel_material_pack qel_posteffect_pack qel_error_texture)
  for t in "${targets[@]}"; do build_targets+=("fuzz_$t"); done
  # A target that does not build fails the run (set -e).
  cmake --build "$build" -j "$jobs" --target "${build_targets[@]}"

  # Seeds: the generated data folder, loose and packed, with the build's
  # render files (tools/fuzz-seeds.sh says which files seed which target).
  # A dictionary of the chunk type names the container parser knows.
  grep -rhoE 'zokxChunkType zokxChunkType[A-Za-z0-9]*\("[^"]+"' "$root/system/zokx/source" |
    sed -E 's/.*\("([^"]+)"/"\1"/' | sort -u >"$dict"
  bash "$root/tools/fuzz-seeds.sh" "$build/tools/qel_gamedata" "$build/data" "$build/seeds" "$build/corpus" "${targets[@]}"
fi
for t in "${targets[@]}"; do mkdir -p "$build/corpus/$t"; done

if [ "$seconds" -le 0 ]; then
  echo "built ${#targets[@]} fuzz targets in $build/fuzz (not run)"
  exit 0
fi

slow_seconds=${FUZZ_SLOW_SECONDS:-10}
timeout_seconds=${FUZZ_TIMEOUT:-60}
run_name=${FUZZ_RUN:-$(date +%Y%m%d-%H%M%S)-$$}
run="$build/runs/$run_name"
if [ -e "$run" ]; then
  echo "run folder $run exists already: name another run (FUZZ_RUN)" >&2
  exit 2
fi
logs="$run/logs"
findings="$run/findings"
mkdir -p "$logs" "$findings"
ln -sfn "$run_name" "$build/runs/latest"
run_target() {
  local target=$1
  local corpus="$build/corpus/$target"
  local dict_arg=()
  [ "$target" = tgbinparser ] && dict_arg=(-dict="$dict")
  local rc=0
  "$build/fuzz/fuzz_$target" "$corpus" "${dict_arg[@]}" -max_total_time="$seconds" \
    -rss_limit_mb=4096 -timeout="$timeout_seconds" -report_slow_units="$slow_seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" >"$logs/$target.log" 2>&1 || rc=$?
  echo "$rc" >"$logs/$target.rc"
}

running=0
for t in "${targets[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

sanitizer_report='(: runtime error: |^==[0-9]+==ERROR: (AddressSanitizer|LeakSanitizer)|^SUMMARY: (AddressSanitizer|UndefinedBehaviorSanitizer|LeakSanitizer))'
failed=0
for t in "${targets[@]}"; do
  log="$logs/$t.log"
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+' || echo "?")
  # Every input the fuzzer kept is a finding but a slow unit (the names
  # of targets never contain "-", so no target's prefix is another's).
  slow=$(find "$findings" -name "$t-slow-unit-*" | wc -l)
  found=$(find "$findings" -name "$t-*" ! -name "$t-slow-unit-*" | wc -l)
  rc=$(cat "$logs/$t.rc" 2>/dev/null || echo "?")
  # Reports of AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
  # ("runtime error:" is UBSan's line even where it does not halt).
  reports=$(grep -cE "$sanitizer_report" "$log" 2>/dev/null || true)
  reports=${reports:-0}
  echo "$t: runs ${runs:-?}, cov ${cov:-?}, findings $found, sanitizer reports $reports, exit $rc"
  if [ "$slow" -ne 0 ]; then
    echo "$t: warning: slow units $slow (inputs over ${slow_seconds} s, which a loaded machine makes; not findings): $findings/$t-slow-unit-*"
  fi
  # A finding, a sanitizer's report, or a fuzzer that ended in error (a
  # crash, a leak, a time-out or an out-of-memory stop) fails the run.
  if [ "$found" -ne 0 ] || [ "$reports" -ne 0 ] || [ "$rc" != 0 ]; then failed=1; fi
done
if [ $failed -ne 0 ]; then
  echo "fuzzing found faults: see $logs and $findings" >&2
  exit 1
fi
echo "fuzzing found nothing: logs in $logs"
