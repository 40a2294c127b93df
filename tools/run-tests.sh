#!/usr/bin/env bash
# Installs the dependencies, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
# No new include cycles between the folders of a layer.
python3 "$root/tools/check-include-cycles" --known "$root/tools/include-cycles-known.txt"
# The game's folders include only the folders CONVENTIONS.md lists below them.
python3 "$root/tools/check-layer-order"
# Every tracked C++ file is formatted as .clang-format says
# (tools/check-format.sh --fix formats them).
bash "$root/tools/check-format.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
  -DQEL_SANITIZE=ON -DQEL_BUILD_TESTS=ON
# QEL_CI_TIMES=<file> (tools/ci-budget.sh) appends the build's and the
# tests' user, system and wall seconds to the file.
timed() {
  local step=$1
  shift
  if [ -n "${QEL_CI_TIMES:-}" ]; then
    /usr/bin/time -f "$step %U %S %e" -a -o "$QEL_CI_TIMES" "$@"
  else
    "$@"
  fi
}
timed build cmake --build "$build" -j "$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Mesa's software renderer rasterises on two threads, as it does on a
# two-core machine: with one thread per core of a larger machine the GPU
# tests spend a fifth more CPU time on the same pictures.
export LP_NUM_THREADS=2
# Eight frames of an allocation's or a free's stack are kept (30 by
# default): a leak or a use after free still names the allocating function
# and its callers, and every allocation of the tests costs less to record.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:malloc_context_size=8 UBSAN_OPTIONS=print_stacktrace=1
cd "$build" && timed tests ctest --output-on-failure -j "$(nproc)" --timeout 300
