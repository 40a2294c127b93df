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
# one process each. Per target the build folder keeps its corpus
# (build/fuzz/corpus/<target>), its log (build/fuzz/logs/<target>.log) and
# any finding (build/fuzz/findings/<target>-crash-...); a summary line per
# target gives the runs and the coverage of its final statistics.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
[ $# -gt 0 ] && shift
seconds=${FUZZ_SECONDS:-$((minutes * 60))}
parallel=${FUZZ_PARALLEL:-2}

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

build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELEASE="-O1 -gline-tables-only" \
  -DQEL_BUILD_FUZZ=ON -DQEL_BUILD_TESTS=OFF
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
build_targets=(qel_gamedata)
for t in "${targets[@]}"; do build_targets+=("fuzz_$t"); done
cmake --build "$build" -j "$(nproc)" --target "${build_targets[@]}"

# Seeds: the generated data folder, loose and packed.
seeds="$build/seeds"
rm -rf "$seeds"
ASAN_OPTIONS=detect_leaks=0 "$build/tools/qel_gamedata" "$seeds/loose" --loose >/dev/null
ASAN_OPTIONS=detect_leaks=0 "$build/tools/qel_gamedata" "$seeds/packed" >/dev/null
# A dictionary of the chunk type names the container parser knows.
dict="$build/chunktypes.dict"
grep -rhoE 'zokxChunkType zokxChunkType[A-Za-z0-9]*\("[^"]+"' "$root/system/zokx/source" |
  sed -E 's/.*\("([^"]+)"/"\1"/' | sort -u >"$dict"

seed_target() {
  local target=$1 dir=$2
  mkdir -p "$dir"
  case $target in
  tgbinparser) find "$seeds/loose" -name '*.tgbin' -exec cp {} "$dir/" \; ;;
  packbind) find "$seeds/packed" -name '*.cpk' -exec cp {} "$dir/" \; ;;
  contentinfo) find "$seeds/loose" -name 'content_info*' -exec cp {} "$dir/" \; ;;
  xmlparse | cmnxml | stringtable)
    printf '<root><data id="1" kind="text" value="a"/><data id="2" kind="name" value="b"/></root>' >"$dir/table.xml" ;;
  initparam)
    printf '<Init><Debug><Camera x="1"/><Data readCpk="0"/></Debug></Init>' >"$dir/init.xml" ;;
  pointerareas)
    printf '<_root><info><set><rect x="0" y="0" w="10" h="10"/></set></info></_root>' >"$dir/info.xml" ;;
  effectfile)
    printf '<effect><sampler name="s" minmagmap="linear"/><technique name="t"><pass><polygon cull="none"/></pass></technique></effect>' >"$dir/a.eft" ;;
  settingsini)
    printf '[screenSetting]\r\nwidth=1280\r\nheight=720\r\n[controlSettingKB]\r\nBUTTON_START=KB_SPACE\r\n[app]\r\nlanguage=english\r\n' >"$dir/config.ini" ;;
  soundformat)
    printf 'RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x80\xbb\x00\x00\x00\xee\x02\x00\x04\x00\x10\x00data\x08\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08' >"$dir/a.wav"
    printf 'VAGp\x00\x00\x00\x20\x00\x00\x00\x00\x00\x00\x00\x20\x00\x00\x56\x22' >"$dir/a.vag" ;;
  luascript) printf 'x = 1\nfor i = 1, 3 do coroutine.yield() end\nx = loadstring("return 2")()\n' >"$dir/a.lua" ;;
  textmarkup) printf 'plain <ruby yomi>base</ruby> and <icon a> text\nsecond line' >"$dir/a.txt" ;;
  esac
}

if [ "$seconds" -le 0 ]; then
  for t in "${targets[@]}"; do seed_target "$t" "$build/corpus/$t"; done
  echo "built ${#targets[@]} fuzz targets in $build/fuzz (not run)"
  exit 0
fi

mkdir -p "$build/logs" "$build/findings"
run_target() {
  local target=$1
  local corpus="$build/corpus/$target"
  seed_target "$target" "$corpus"
  local dict_arg=()
  [ "$target" = tgbinparser ] && dict_arg=(-dict="$dict")
  "$build/fuzz/fuzz_$target" "$corpus" "${dict_arg[@]}" -max_total_time="$seconds" \
    -rss_limit_mb=4096 -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" >"$build/logs/$target.log" 2>&1 || true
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

for t in "${targets[@]}"; do
  log="$build/logs/$t.log"
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+' || echo "?")
  findings=$(find "$build/findings" -name "$t-*" | wc -l)
  echo "$t: runs ${runs:-?}, cov ${cov:-?}, findings $findings"
done
