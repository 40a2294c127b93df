#!/usr/bin/env bash
# Two games play each other online on this machine: the game executable
# under test runs twice, as game-service instances 1 (the host) and 2 (the
# guest), on the null device with the pad scripts online_host.pad and
# online_guest.pad, against a lobby broker (qel-lobby) on a free loopback
# port.
# Usage: exe_online_test.sh <case> <path of qel> <path of qel-lobby> <path of qel_gamedata>
#   player_match  from the boot through the mode select's online versus, the
#                 match select's player match (the host's quick match finds
#                 no lobby and makes one, the guest's finds it and joins),
#                 the awaiting screen, the online character and stage select
#                 (their selections exchanged), the loading hand-shake and
#                 the round: both frame logs (QEL_TEST_BATTLE_LOG) hold the
#                 same 1,800 first played frames, in which both fighters
#                 move and the peers' check words agree; after the host's
#                 1,800th played frame its fighter is moved
#                 (QEL_TEST_BATTLE_NUDGE) and both games see the check words
#                 differ.
# Every wait is bounded in seconds and each game in frames.
set -u
case_name=$1
exe=$2
lobby=$3
gamedata=$4
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${QEL_TEST_TMP:-${TMPDIR:-/tmp}}/qel-online.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
export XDG_RUNTIME_DIR=$work XDG_DATA_HOME=$work SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp
export QEL_GAMESERVICE_SETTINGS=$work/gameservice.ini QEL_GPU=null
unset QEL_PAD_SCRIPT QEL_HEADLESS_FRAMES QEL_HOLD_FDS QEL_TEST_FRAME_OUT QEL_TEST_BATTLE_LOG QEL_TEST_BATTLE_NUDGE

fail() { echo "FAIL: $*" >&2; exit 1; }
# Seconds a game may take from its start to the end of its run, and the
# frames it may run (the online part keeps the frame interval).
game_seconds=420
game_frames=40000
played=1800

# The generated data folder (the build's copy when there is one).
if [ -n "${QEL_GAMEDATA_CACHE:-}" ] && [ -f "$QEL_GAMEDATA_CACHE.stamp" ]; then
  cp -R "$QEL_GAMEDATA_CACHE/." "$work" || fail "cannot copy the data folder"
else
  "$gamedata" "$work" >/dev/null || fail "cannot write the data folder"
fi

# The broker on a free loopback port; the games only know it.
"$lobby" --listen 127.0.0.1:0 --boards "$work/boards.txt" >"$work/lobby.out" 2>&1 &
pids+=($!)
address=
for _ in $(seq 1 100); do
  address=$(sed -n 's/^qel-lobby: serving on \(127\.0\.0\.1:[0-9]*\),.*/\1/p' "$work/lobby.out")
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || fail "the broker did not start: $(cat "$work/lobby.out")"
printf '[lobby]\nbroker=%s\nautostart=0\n' "$address" >"$work/gameservice.ini"

# Waits until a file holds a line matching the pattern or the process ends;
# false after the seconds given.
wait_for_line() {
  local file=$1 pattern=$2 pid=$3 seconds=$4 i
  for ((i = 0; i < seconds * 10; ++i)); do
    grep -q -E -- "$pattern" "$file" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Waits for a game's end within the seconds left; its exit code.
wait_game() {
  local pid=$1 deadline=$2
  while kill -0 "$pid" 2>/dev/null; do
    [ "$(date +%s)" -lt "$deadline" ] || { kill "$pid"; wait "$pid"; return 124; }
    sleep 0.2
  done
  wait "$pid"
}
# The reported lines of a run match the expected patterns in their order.
check_lines() {
  local err=$1 who=$2 skip=0 n=0 pattern at
  shift 2
  grep -E '^(scene|screen|round|battle) ' "$err" >"$work/$who.lines"
  for pattern in "$@"; do
    n=$((n + 1))
    at=$(tail -n +$((skip + 1)) "$work/$who.lines" | grep -n -m 1 -E -- "$pattern" | cut -d: -f1)
    [ -n "$at" ] || fail "$who: line $n ($pattern) not reported in order; the run reported:
$(cat "$work/$who.lines")"
    skip=$((skip + at))
  done
}
# The played frame's field of a log line: 1 the frame, 2 and 3 the sides,
# 4 the round clock, 5 the check words' mismatch.
field() { awk -F' [|] ' -v f="$2" '{print $f}' "$1"; }

start_game() {
  local instance=$1 pad=$2 log=$3
  shift 3
  env QEL_INSTANCE="$instance" QEL_PAD_SCRIPT="$pad" QEL_HEADLESS_FRAMES=$game_frames QEL_TEST_BATTLE_LOG="$log" \
    "$@" "$exe" 2>"$work/game-$instance.err" &
  game_pid=$!
  pids+=($game_pid)
}

case $case_name in
player_match)
  deadline=$(($(date +%s) + game_seconds))
  start_game 1 "$here/online_host.pad" "$work/log-1.txt" QEL_TEST_BATTLE_NUDGE=$played
  host=$game_pid
  # The guest starts once the host's lobby waits for it.
  wait_for_line "$work/game-1.err" '^screen 4$' "$host" 300 ||
    fail "the host never reached its awaiting screen: $(grep -E '^(scene|screen) ' "$work/game-1.err")"
  start_game 2 "$here/online_guest.pad" "$work/log-2.txt"
  guest=$game_pid
  wait_game "$host" "$deadline"
  code=$?
  [ "$code" -eq 0 ] || fail "host exit code $code: $(tail -n 20 "$work/game-1.err")"
  wait_game "$guest" "$deadline"
  code=$?
  [ "$code" -eq 0 ] || fail "guest exit code $code: $(tail -n 20 "$work/game-2.err")"

  # The host makes the lobby (no lobby found: the session list hands over
  # to the quick conditions), the guest joins it from the session list.
  online=('^scene 49 ' '^scene 62 ' '^scene 61 ' '^scene 52 ' '^screen 0$')
  battle=('^scene 16 ' '^scene 20 ' '^scene 21 ' '^scene 22 ' '^scene 13 ' '^scene 8 ' '^scene 9 ' '^scene 14 '
    '^scene 17 ' '^scene 19 ')
  check_lines "$work/game-1.err" host "${online[@]}" '^screen 3$' '^screen 2$' '^screen 4$' "${battle[@]}"
  check_lines "$work/game-2.err" guest "${online[@]}" '^screen 3$' '^screen 4$' "${battle[@]}"
  grep -q '^screen 2$' "$work/guest.lines" && fail "the guest made a lobby of its own: $(cat "$work/guest.lines")"
  grep -q '^scene 54 ' <(sed -n '/^scene 19 /q;p' "$work/host.lines") && fail "the host lost its peer before the round"

  # The same played frames on both machines, from the first.
  for i in 1 2; do
    [ "$(wc -l <"$work/log-$i.txt")" -gt $played ] || fail "game $i played $(wc -l <"$work/log-$i.txt") frames, fewer than $played"
  done
  head -n $played "$work/log-1.txt" >"$work/first-1.txt"
  head -n $played "$work/log-2.txt" >"$work/first-2.txt"
  cmp -s "$work/first-1.txt" "$work/first-2.txt" ||
    fail "the frame logs differ: $(diff "$work/first-1.txt" "$work/first-2.txt" | head -n 6)"
  # From the battle's first frame of the ring (120) on, one line a frame.
  first=$(field "$work/first-1.txt" 1 | head -n 1)
  [ "$first" = 120 ] || fail "the log starts at frame $first, not at the battle's first frame 120"
  [ "$(field "$work/first-1.txt" 1 | tail -n 1)" = $((first + played - 1)) ] || fail "the logged frames are not consecutive"
  # Both fighters moved and the round clock ran, without a mismatch.
  for side in 2 3; do
    [ "$(field "$work/first-1.txt" $side | awk '{print $1}' | sort -u | wc -l)" -gt 1 ] ||
      fail "side $((side - 2))'s fighter never moved"
  done
  [ "$(field "$work/first-1.txt" 4 | sort -u | wc -l)" -gt 1 ] || fail "the round clock never ran"
  grep -q 'mismatch 1$' "$work/first-1.txt" && fail "the check words differed before the nudge"
  # After the host's fighter was moved, both games saw the words differ.
  for i in 1 2; do
    grep -q 'mismatch 1$' "$work/log-$i.txt" || fail "game $i never saw the check words differ after the nudge"
  done
  ;;
*) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
