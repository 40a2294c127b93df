#!/usr/bin/env bash
# Soaks the battles outside CI: seeded random-input free battles against
# the computer (the executable case "soak", tests/exe/soak_pad.sh) for every
# fighter of the roster, or those given, and every seed, under the battle's
# invariant watch (QEL_TEST_WATCH=1), on the release build. Prints every
# breach as "seed <s> fighter <id> <code>: watch: ...", which one run of that
# seed with that fighter repeats, every fighter whose battle did not come,
# and the time taken.
# Usage: tools/soak.sh [<seeds>] [<fighter id>...]
#   <seeds>  a count n (seeds 1 to n) or a comma list ("3,9,12"); 4 when
#            left out
#   fighters the character select's roster when left out
# QEL_SOAK_JOBS games play at once (3), QEL_SOAK_GROUP fighters in each
# game (10; each after the first comes through the battle end menu's way
# back to the character select), QEL_SOAK_BUILD the release build folder
# (build/release, built and its data written when it has no game).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_SOAK_BUILD:-$root/build/release}
jobs=${QEL_SOAK_JOBS:-3}
group=${QEL_SOAK_GROUP:-10}
seeds_word=${1:-4}
[ $# -gt 0 ] && shift
if [[ $seeds_word =~ ^[0-9]+$ ]]; then
  seeds=$(seq 1 "$seeds_word")
else
  seeds=$(tr ',' ' ' <<<"$seeds_word")
fi
# The roster's fighters in the character select's order (its face 112 is
# no fighter of its own and is left out).
roster=(17 3 9 1 16 19 36 29 10 20 37 8 26 23 39 42 79 99 105 7 84 6 15 2 25 87 11 22 81 75 33 27 77 38 97 4 35
  43 102 109 5 18 13 24 92 28 12 30 31 41 40 93 96 32 82 34 88 101 100 107)
fighters=("$@")
[ ${#fighters[@]} -gt 0 ] || fighters=("${roster[@]}")

if [ ! -x "$build/bin/qel" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_TESTS=OFF >/dev/null &&
    cmake --build "$build" -j 6 --target game_exe qel_gamedata qel_material_pack qel_posteffect_pack qel_error_texture &&
    "$build/tools/qel_gamedata" "$build" >/dev/null || exit 1
fi
. "$root/tests/exe/soak_pad.sh"
. "$root/tests/exe/game_settings.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/qel-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/tools/qel_gamedata" "$work/data" >/dev/null || exit 1

# One game: a seed and a group of fighters, in its own folder (its own
# save and lock; the data folder shared). The first fighter of a group is never the select's
# default (17): its cursor would not move to it.
play() {
  local seed=$1 name=$2
  shift 2
  local dir=$work/$name
  mkdir -p "$dir" && ln -s "$work/data/data" "$dir/data"
  write_game_settings "$dir/gameservice.ini" || return 1
  write_soak_pad "$dir/soak.pad" "$@"
  (cd "$dir" && env XDG_RUNTIME_DIR="$dir" XDG_DATA_HOME="$dir" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    QEL_GAMESERVICE_SETTINGS="$dir/gameservice.ini" QEL_SEED="$seed" QEL_GPU=null QEL_TEST_WATCH=1 \
    QEL_PAD_SCRIPT="$dir/soak.pad" QEL_HEADLESS_FRAMES=$((12000 * $# + 20000)) "$build/bin/qel" 2>"$dir/err")
  echo $? >"$dir/code"
  soak_breaches "$dir/err" "$seed" >"$dir/breaches"
  soak_missing "$dir/err" "$@" | sed "s/^/seed $seed fighter /" >"$dir/missing"
}

start=$(date +%s)
games=0
# Each game's folder, seed and fighters, to tell a game that never ran (its
# folder or files could not be written) from one that ran clean.
planned=()
for seed in $seeds; do
  # 17 goes last (the cursor starts on it), after another fighter.
  list=()
  for id in "${fighters[@]}"; do [ "$id" != 17 ] && list+=("$id"); done
  for id in "${fighters[@]}"; do [ "$id" = 17 ] && list+=(17); done
  for ((i = 0; i < ${#list[@]}; i += group)); do
    part=("${list[@]:i:group}")
    [ "${part[0]}" = 17 ] && part=(3 17)
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    play "$seed" "s$seed-g$i" "${part[@]}" &
    planned+=("s$seed-g$i $seed ${part[*]}")
    games=$((games + 1))
  done
done
wait
cat "$work"/*/breaches 2>/dev/null
cat "$work"/*/missing 2>/dev/null
breaches=$(cat "$work"/*/breaches 2>/dev/null | wc -l)
missing=$(cat "$work"/*/missing 2>/dev/null | wc -l)
for game in "${planned[@]}"; do
  read -r name seed ids <<<"$game"
  [ -f "$work/$name/code" ] && [ -f "$work/$name/missing" ] && continue
  for id in $ids; do
    echo "seed $seed fighter $id: its game never ran (its folder could not be written)"
    missing=$((missing + 1))
  done
done
echo "soak: $(wc -w <<<"$seeds") seeds x ${#fighters[@]} fighters in $games games, $(($(date +%s) - start)) s:" \
  "$breaches breaches, $missing fighters without their battle"
[ "$breaches" -eq 0 ] && [ "$missing" -eq 0 ]
