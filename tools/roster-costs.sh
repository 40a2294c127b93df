#!/usr/bin/env bash
# What each stage of the roster run costs: plays tests/exe/roster.pad (or the
# pad given) with the game of a build, as the executable test's roster case
# plays it (QEL_GPU=null, a fresh folder with the generated data folder), and
# prints the process's CPU seconds (every thread, user + system) from one
# stage's pick line to the next, with the stage's fighter and its judged
# round. The CI budget of a stage is read from the sanitized test build:
#   bash tools/roster-costs.sh build/test [pad]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/test}" && pwd)
pad_arg=${2:-$root/tests/exe/roster.pad}
pad=$(cd "$(dirname "$pad_arg")" && pwd)/$(basename "$pad_arg")
work=$(mktemp -d "${TMPDIR:-/tmp}/qel-roster-costs.XXXXXX")
trap 'rm -rf "$work"' EXIT
if [ -f "$build/gamedata-cache.stamp" ]; then
  cp -R "$build/gamedata-cache/." "$work"
else
  "$build/tools/qel_gamedata" "$work" >/dev/null
fi
. "$root/tests/exe/game_settings.sh"
write_game_settings "$work/gameservice.ini" || exit 1
cd "$work"
export XDG_RUNTIME_DIR=$work XDG_DATA_HOME=$work SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export QEL_SEED=20261231 QEL_GAMESERVICE_SETTINGS=$work/gameservice.ini
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp
mkfifo "$work/lines"
QEL_GPU=null QEL_PAD_SCRIPT=$pad QEL_HEADLESS_FRAMES=300000 "$build/bin/qel" 2>"$work/lines" >/dev/null &
game=$!
python3 "$root/tools/roster_costs.py" "$game" <"$work/lines"
wait "$game"
