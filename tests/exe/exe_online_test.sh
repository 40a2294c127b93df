#!/usr/bin/env bash
# Two games play each other online on this machine: the game executable
# under test runs twice, as game-service instances 1 (the host) and 2 (the
# guest), on the null device with the pad scripts online_host.pad and
# online_guest.pad, against a lobby broker (qel-lobby) on a free loopback
# port.
# Usage: exe_online_test.sh <case> <path of qel> <path of qel-lobby> <path of qel_gamedata>
#                            [<build data folder>] [<path of qel_savedump>]
#   player_match  from the boot through the mode select's online versus, the
#                 match select's player match (the host's quick match finds
#                 no lobby and makes one, the guest's finds it and joins),
#                 the awaiting screen, the online character and stage select
#                 (their selections exchanged), the loading hand-shake and
#                 the round: both frame logs (QEL_TEST_BATTLE_LOG) hold the
#                 same 1,800 first played frames, in which both fighters
#                 move and the peers' check words agree; after the host's
#                 1,800th played frame its fighter is moved
#                 (QEL_TEST_BATTLE_NUDGE): a game sees the check words
#                 differ and names the first frame that differed on stderr
#                 (the other too, or it sees its peer leave first), and both
#                 end the match with the disconnection dialog (scene 54).
#                 The games reach the broker and each other through a relay
#                 (udp_relay.py) that delays each datagram by 50 ms and
#                 loses 10 % of all datagrams either way (the broker's
#                 and the peers' on every channel); the latency probe
#                 measures its round trip and both games play with the
#                 input delay the latency gives.
#   ranked_match  the ranked match, in a week of campaign 3 by the broker's
#                 clock: the host's first run plays the boot and the first
#                 battle on the null device (online_menus_boot.pad), then
#                 the host runs on GL from that save and the guest on the
#                 null device. Each game first saves its rank-match preset
#                 (the match select asks for one; its character and stage
#                 select stores it), then the ranked match's quick match
#                 (the host's finds no lobby and makes one, the guest's
#                 finds it and joins), the awaiting screen with the record
#                 written before a ranked match, the ranked match's setting
#                 scene (23, the presets exchanged: no select), two rounds
#                 the host wins by knock-out, the settlement (points gained
#                 and lost, the result verified and uploaded: both reports
#                 and their answers through the player match's lossy relay,
#                 each request sent again until answered, while the
#                 relay squats the guest's broker session from another
#                 address), this week's
#                 missions evaluated, the after-match menu over the point
#                 reward, back to the match select and the rankings: the
#                 frame logs of the whole battle equal, the broker's online
#                 board holding both players' new points, each rankings
#                 screen listing the other's row, the same missions
#                 evaluated on both, each counting its own side's hits of
#                 the common battle and cleared as the result gives
#                 (headless lines "settle", "online mission(s)", "ranking
#                 row"); the host's frames show the point reward, the
#                 after-match menu and the filled board's rows, and
#                 tesseract reads the lettering of its others
#                 (lettering_ocr.py): the preset's character select's name
#                 plate of its fighter, the stage select's title, both
#                 fighters' names on the versus screen, "Round 1", "Fight"
#                 and the winner's plate.
#   ranked_restart the ranked match of ranked_match on the null device,
#                 both games from the saves of their first runs, through a
#                 relay without losses that holds the guest's report: once
#                 the host's report has gone to the broker, the broker is
#                 killed (SIGKILL) and started again on its port with its
#                 key and boards, then the guest's report goes on. Both
#                 games say whether their result was uploaded (the
#                 restarted broker knows no such match: "settle ... upload
#                 -4", the not-uploaded message), and each save's points
#                 are the ones the online board holds for its player (the
#                 points before the match, 0, for a player it has none of).
#   menus_gl      one game: a run on the null device plays the boot and the
#                 first battle into the mode select (online_menus_boot.pad),
#                 then a run on GL (llvmpipe, a 640 x 360 screen, the build
#                 data folder's render files beside the generated ones) from
#                 that save goes from the mode select, without the first
#                 battle, through online versus (online_menus_gl.pad) and
#                 writes seven frames (QEL_TEST_FRAME_OUT): the mode select's
#                 two, from which tesseract reads its title and its eight
#                 entries (lettering_ocr.py; QEL_LETTERING_SHOT=<file> also
#                 writes the first there, README's docs/modeselect.png),
#                 the match select's four bars with the cursor on the
#                 player match and the mission entry's new mark, this
#                 week's mission cards, the rankings of the empty board
#                 (its rows and the message of no entries), the match
#                 select back on the rankings entry and the host's
#                 awaiting screen of the quick match's lobby (its card, no
#                 guest's card, the quick rule's icons), all under the
#                 screens' checks of screen_text.py; then a second game
#                 (instance 2, the null device, from the save of a first
#                 run beside this game's, online_lobby_host.pad) makes a
#                 lobby and waits in it, and a third run on GL from the
#                 first save searches the sessions (online_sessions_gl.pad):
#                 the list's first row names the host with its points and
#                 rule icons and its connection meter's bars, and its
#                 player card (the left trigger) stands on its frame over
#                 the rows, under the screens' checks of screen_text.py,
#                 and every interface element its screens looked up was
#                 found (QEL_TEST_UI_MISSES).
# A screen whose words tesseract does not read fails the case; its frames
# are kept as PNG pictures in QEL_LETTERING_KEEP (the folder the case
# started in by default).
# Both games run unpaced: a frame that waits for the other game keeps the
# frame interval (ending once a datagram comes) and is not counted, so each
# game's run is bounded in the frames it played; the seconds below are only
# the last guard of every wait.
set -u
started_in=$PWD
case_name=$1
exe=$2
lobby=$3
gamedata=$4
build_data=${5:-}
savedump=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${QEL_TEST_TMP:-${TMPDIR:-/tmp}}/qel-online.XXXXXX")
pids=()
cleanup() {
  local status=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  # The games still running (an ended one's number may name another process).
  for i in 1 2; do
    [ -s "$work/pid-$i" ] && [ ! -s "$work/code-$i" ] && kill "$(cat "$work/pid-$i")" 2>/dev/null
  done
  wait 2>/dev/null
  # QEL_ONLINE_KEEP names a folder that keeps a failed run's messages.
  if [ "$status" -ne 0 ] && [ -n "${QEL_ONLINE_KEEP:-}" ]; then
    mkdir -p "$QEL_ONLINE_KEEP" && cp "$work"/*.err "$work"/*.out "$work"/*.lines "$work"/log-*.txt "$QEL_ONLINE_KEEP/" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
export XDG_RUNTIME_DIR=$work XDG_DATA_HOME=$work SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp
export QEL_SEED=20261231  # the same script plays the same game in every run
export QEL_GAMESERVICE_SETTINGS=$work/gameservice.ini QEL_GPU=null
unset QEL_PAD_SCRIPT QEL_HEADLESS_FRAMES QEL_HOLD_FDS QEL_TEST_FRAME_OUT QEL_TEST_BATTLE_LOG QEL_TEST_BATTLE_NUDGE

fail() { echo "FAIL: $*" >&2; exit 1; }
# The frames a game may play (those that did not wait for the other game;
# the host's lobby counts its frames, unpaced, until the guest comes), and
# the seconds it may take from its start to the end of its run, well above
# its time on two loaded cores.
game_seconds=420
game_frames=200000
played=1800

# The generated data folder (the build's files linked when there is one).
. "$here/gamedata_cache.sh"
write_gamedata "$work" || fail "cannot write the data folder"

# The broker on a free loopback port; the games only know it. The ranked
# match plays in a week of campaign 3 by the broker's clock (the weeks
# count from 2022-09-01 UTC, the campaign is the week's number modulo 12),
# whose third mission counts the standing attacks that hit: three days into
# the latest such week.
lobby_words=()
if [ "$case_name" = ranked_match ]; then
  first_week=$(date -u -d 2022-09-01 +%s)
  weeks=$((($(date +%s) - first_week) / 604800))
  weeks=$((weeks - (weeks + 9) % 12))
  lobby_words=(--clock $((first_week + weeks * 604800 + 3 * 86400)))
fi
"$lobby" --listen 127.0.0.1:0 --boards "$work/boards.db" "${lobby_words[@]}" >"$work/lobby.out" 2>&1 &
lobby_pid=$!
pids+=($lobby_pid)
address=
for _ in $(seq 1 100); do
  address=$(sed -n 's/^qel-lobby: serving on \(127\.0\.0\.1:[0-9]*\),.*/\1/p' "$work/lobby.out")
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || fail "the broker did not start: $(cat "$work/lobby.out")"
# The two matches' games speak through a lossy, slow relay: a tenth of
# every datagram, the broker's and the peers' on every channel, is lost.
# QEL_RELAY_LOSES="broker 6" (say) loses only the broker's and peer channel
# 6's.
# In the ranked match the relay also squats the guest's broker session: it
# opens each key the guest opens with from its own address, again every
# 20 ms (QEL_RELAY_SQUAT).
# The broker's restart holds the guest's report (a sealed datagram of 180
# bytes) at the relay, which loses nothing there and delays by 20 ms.
relay_pid=
squat=
hold=
relay_words=(10 50)
[ "$case_name" = ranked_match ] && squat=2
[ "$case_name" = ranked_restart ] && hold="2 180" && relay_words=(0 20)
if [ "$case_name" = player_match ] || [ "$case_name" = ranked_match ] || [ "$case_name" = ranked_restart ]; then
  QEL_RELAY_SQUAT=$squat QEL_RELAY_HOLD=$hold python3 "$here/udp_relay.py" "$address" 2 "${relay_words[@]}" "$QEL_SEED" \
    ${QEL_RELAY_LOSES:-} >"$work/relay.out" 2>&1 &
  relay_pid=$!
  pids+=($relay_pid)
  for _ in $(seq 1 100); do
    grep -q '^udp_relay: serving$' "$work/relay.out" && break
    sleep 0.1
  done
  grep -q '^udp_relay: serving$' "$work/relay.out" || fail "the relay did not start: $(cat "$work/relay.out")"
fi
# The pad scripts decide with b: the players are in Japan, whose layout
# decides with the right face button (elsewhere the bottom one, a).
# The games know the broker's key from its first words.
key=$(sed -n 's/^qel-lobby: key \([0-9a-f]\{64\}\) .*/\1/p' "$work/lobby.out")
[ -n "$key" ] || fail "the broker printed no key: $(cat "$work/lobby.out")"
printf '[user]\ncountry=JP\n[lobby]\nbroker=%s\nkey=%s\nautostart=0\n' "$address" "$key" >"$work/gameservice.ini"
# Through the relay each game has its own way to the broker and binds its
# peer socket where the relay expects it (start_game gives each its own
# settings).
if [ -n "$relay_pid" ]; then
  for i in 1 2; do
    read -r broker peer <<<"$(sed -n "s/^udp_relay: game $i broker \([0-9.:]*\) peer \([0-9.:]*\)$/\1 \2/p" "$work/relay.out")"
    [ -n "${peer:-}" ] || fail "the relay named no addresses for game $i: $(cat "$work/relay.out")"
    printf '[user]\ncountry=JP\n[lobby]\nbroker=%s\nkey=%s\nautostart=0\n[net]\nbind=%s\n' "$broker" "$key" "$peer" \
      >"$work/gameservice-$i.ini"
  done
fi

# A game's end is told by the file its exit code goes to (start_game), not
# by its process number: on a busy machine the numbers wrap within a run,
# and a number the shell saw end may name another process by the time it is
# asked.
# Waits until a file holds a line matching the pattern or the game of the
# instance given ends; false after the seconds given.
wait_for_line() {
  local file=$1 pattern=$2 instance=$3 seconds=$4 i
  for ((i = 0; i < seconds * 10; ++i)); do
    grep -q -E -- "$pattern" "$file" 2>/dev/null && return 0
    [ -s "$work/code-$instance" ] && return 1
    sleep 0.1
  done
  return 1
}
# Waits for the end of the game of the instance given within the seconds
# left; its exit code (124 when it was ended at the deadline).
wait_game() {
  local instance=$1 deadline=$2 i
  while [ ! -s "$work/code-$instance" ]; do
    if [ "$(date +%s)" -ge "$deadline" ]; then
      kill "$(cat "$work/pid-$instance")" 2>/dev/null
      for ((i = 0; i < 100; ++i)); do
        [ -s "$work/code-$instance" ] && break
        sleep 0.1
      done
      return 124
    fi
    sleep 0.2
  done
  return "$(cat "$work/code-$instance")"
}
# The reported lines of a run match the expected patterns in their order.
check_lines() {
  local err=$1 who=$2 skip=0 n=0 pattern at
  shift 2
  grep -E '^(scene|screen|round|battle|settle|online missions) ' "$err" >"$work/$who.lines"
  for pattern in "$@"; do
    n=$((n + 1))
    at=$(tail -n +$((skip + 1)) "$work/$who.lines" | grep -n -m 1 -E -- "$pattern" | cut -d: -f1)
    [ -n "$at" ] || fail "$who: line $n ($pattern) not reported in order; the run reported:
$(cat "$work/$who.lines")"
    skip=$((skip + at))
  done
}
# The two games' frame logs hold the same first played frames (the
# argument), from the battle's first frame of the ring (120) on, one line a
# frame, in which both fighters moved and the round clock ran.
check_logs() {
  local frames=$1 i side first
  for i in 1 2; do
    [ "$(wc -l <"$work/log-$i.txt")" -ge "$frames" ] ||
      fail "game $i played $(wc -l <"$work/log-$i.txt") frames, fewer than $frames"
    head -n "$frames" "$work/log-$i.txt" >"$work/first-$i.txt"
  done
  cmp -s "$work/first-1.txt" "$work/first-2.txt" ||
    fail "the frame logs differ: $(diff "$work/first-1.txt" "$work/first-2.txt" | head -n 6)"
  first=$(field "$work/first-1.txt" 1 | head -n 1)
  [ "$first" = 120 ] || fail "the log starts at frame $first, not at the battle's first frame 120"
  [ "$(field "$work/first-1.txt" 1 | tail -n 1)" = $((first + frames - 1)) ] || fail "the logged frames are not consecutive"
  for side in 2 3; do
    [ "$(field "$work/first-1.txt" $side | awk '{print $1}' | sort -u | wc -l)" -gt 1 ] ||
      fail "side $((side - 2))'s fighter never moved"
  done
  [ "$(field "$work/first-1.txt" 4 | sort -u | wc -l)" -gt 1 ] || fail "the round clock never ran"
  if grep -q 'mismatch 1$' "$work/first-1.txt"; then fail "the check words differed"; fi
}
# How often each side's life dropped in a frame log: "<side 0> <side 1>".
life_drops() {
  python3 - "$1" <<'PYEOF'
import re, sys
last, drops = [None, None], [0, 0]
for line in open(sys.argv[1]):
    fields = line.rstrip('\n').split(' | ')
    for side in (0, 1):
        life = re.search(r' life (\S+)', fields[1 + side])
        if life is None: continue
        value = float.fromhex(life.group(1))
        if last[side] is not None and value < last[side]: drops[side] += 1
        last[side] = value
print(drops[0], drops[1])
PYEOF
}
# The played frame's field of a log line: 1 the frame, 2 and 3 the sides,
# 4 the round clock, 5 the check words' mismatch.
field() { awk -F' [|] ' -v f="$2" '{print $f}' "$1"; }

# Makes the work folder ready for runs on GL: the render files of the
# build beside the data folder, a window of 640 x 360 without shadows and
# motion blur; gl_words is the environment of such a run (frames written to
# frame.ppm). SDL's offscreen driver makes the GL context; the system GL
# libraries it unloads at exit leave unattributable leak reports. One
# rasterising thread (LP_NUM_THREADS=0) halves llvmpipe's processor time on
# these flat frames.
prepare_gl() {
  [ -n "$build_data" ] && [ -f "$build_data/sprite.eft" ] || fail "no build data folder with sprite.eft given"
  mkdir -p "$work/data/out" "$work/data/system"
  ln -sf "$build_data/sprite.eft" "$work/data/"
  ln -sf "$build_data"/out/*.fxo "$work/data/out/"
  ln -sf "$build_data"/system/*.nsh "$work/data/system/"
  [ -f "$build_data/error64x64.dds" ] && ln -sf "$build_data/error64x64.dds" "$work/data/"
  printf '[screenSetting]\nwidth=640\nheight=360\nwindowed=1\nshadowQuality=0\nmotionBlur=0\n' >"$work/config.ini"
  gl_words=(ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_VIDEODRIVER=offscreen QEL_GPU=gl LP_NUM_THREADS=0
    QEL_TEST_FRAME_OUT="$work/frame.ppm")
}
# A run on GL of the pad script given (then the environment of the run's
# own, as VAR=value words), messages to gl.err.
run_gl() {
  local pad=$1
  shift
  prepare_gl
  env "${gl_words[@]}" QEL_PAD_SCRIPT="$here/$pad" QEL_HEADLESS_FRAMES=4000 "$@" "$exe" 2>"$work/gl.err"
}

# Has tesseract read the words of each screen of the case from the GL
# game's captured frames (lettering_ocr.py; its screen table names the
# frames), the game's messages in the file given; a screen whose words are
# missing fails the case and keeps its frames as PNG pictures in
# QEL_LETTERING_KEEP (the folder the case started in by default). A second
# argument writes the case's mode select frame there (README's
# docs/modeselect.png).
check_lettering() {
  command -v tesseract >/dev/null || fail "no tesseract (tools/install-deps.sh installs tesseract-ocr)"
  local shot=${2:-}
  # A picture's path names it from the folder the case started in.
  [ -n "$shot" ] && [ "${shot#/}" = "$shot" ] && shot=$started_in/$shot
  python3 "$here/lettering_ocr.py" "$case_name" "$work/frame.ppm" "${QEL_LETTERING_KEEP:-$started_in}" "$1" "$shot" ||
    fail "the frames' lettering was not read: $(grep -E '^(scene|screen) ' "$1" | tr '\n' ' ')"
}

# A first run on the null device (the environment words given): the boot
# and the first battle into the mode select, its end saved
# (online_menus_boot.pad); messages to boot.err.
boot_run() { boot_run_to "$work/boot.err" "$@"; }
# The same with messages to the file given first.
boot_run_to() {
  local err=$1
  shift
  env "$@" QEL_PAD_SCRIPT="$here/online_menus_boot.pad" QEL_HEADLESS_FRAMES=20000 "$exe" 2>"$err"
  local code=$?
  [ "$code" -eq 0 ] || fail "the first run's exit code $code: $(tail -n 20 "$err")"
}

start_game() {
  local instance=$1 pad=$2 log=$3
  shift 3
  rm -f "$work/code-$instance" "$work/pid-$instance"
  local settings=$work/gameservice.ini
  [ -f "$work/gameservice-$instance.ini" ] && settings=$work/gameservice-$instance.ini
  # The game's process number to pid-<instance>, its exit code to
  # code-<instance> once it ended; the battle's invariant watch is on (a
  # breach ends the game with exit code 7).
  (
    env QEL_GAMESERVICE_SETTINGS="$settings" QEL_INSTANCE="$instance" QEL_PAD_SCRIPT="$pad" QEL_HEADLESS_FRAMES=$game_frames QEL_TEST_BATTLE_LOG="$log" QEL_TEST_WATCH=1 QEL_TEST_WATCH_KNOWN="$here/watch_known.txt" \
      "$@" "$exe" 2>"$work/game-$instance.err" &
    echo $! >"$work/pid-$instance.new"
    mv "$work/pid-$instance.new" "$work/pid-$instance"
    wait $!
    echo $? >"$work/code-$instance.new"
    mv "$work/code-$instance.new" "$work/code-$instance"
  ) &
  while [ ! -s "$work/pid-$instance" ]; do sleep 0.05; done
}

# The two games of a case: the host (instance 1, the first pad script and
# the environment words after the seconds) and, once the host's lobby waits
# for it, the guest (instance 2, the second script); both must end well
# within the seconds given.
play_pair() {
  local deadline=$(($(date +%s) + $3)) code
  start_game 1 "$here/$1" "$work/log-1.txt" "${@:4}"
  wait_for_line "$work/game-1.err" '^screen 4$' 1 300 ||
    fail "the host never reached its awaiting screen: $(grep -E '^(scene|screen) ' "$work/game-1.err")"
  start_game 2 "$here/$2" "$work/log-2.txt"
  wait_game 1 "$deadline"
  code=$?
  [ "$code" -eq 0 ] || fail "host exit code $code: $(tail -n 20 "$work/game-1.err")"
  wait_game 2 "$deadline"
  code=$?
  [ "$code" -eq 0 ] || fail "guest exit code $code: $(tail -n 20 "$work/game-2.err")"
  # The logs' online frames: a game that played the boot's first battle
  # logged that battle's frames too ("offline <frame>").
  for i in 1 2; do
    [ -f "$work/log-$i.txt" ] && sed -i '/^offline /d' "$work/log-$i.txt"
  done
  return 0
}

case $case_name in
player_match)
  play_pair online_host.pad online_guest.pad "$game_seconds" QEL_TEST_BATTLE_NUDGE=$played

  # The host makes the lobby (no lobby found: the session list hands over
  # to the quick conditions), the guest joins it from the session list.
  online=('^scene 49 ' '^scene 62 ' '^scene 61 ' '^scene 52 ' '^screen 0$')
  battle=('^scene 16 ' '^scene 20 ' '^scene 21 ' '^scene 22 ' '^scene 13 ' '^scene 8 ' '^scene 9 ' '^scene 14 '
    '^scene 17 ' '^scene 19 ')
  check_lines "$work/game-1.err" host "${online[@]}" '^screen 3$' '^screen 2$' '^screen 4$' "${battle[@]}"
  check_lines "$work/game-2.err" guest "${online[@]}" '^screen 3$' '^screen 4$' "${battle[@]}"
  grep -q '^screen 2$' "$work/guest.lines" && fail "the guest made a lobby of its own: $(cat "$work/guest.lines")"
  grep -q '^scene 54 ' <(sed -n '/^scene 19 /q;p' "$work/host.lines") && fail "the host lost its peer before the round"

  # The same played frames on both machines up to the nudge, and frames
  # after it.
  check_logs $played
  for i in 1 2; do
    [ "$(wc -l <"$work/log-$i.txt")" -gt $played ] || fail "game $i played no frame after the nudge"
  done
  # The host's fighter stays moved: its side of the logs differs after the
  # nudge.
  moved=$(awk -F' [|] ' 'NR == FNR { side0[$1] = $2; next } FNR > n && ($1 in side0) && side0[$1] != $2 { c++ }
    END { print c + 0 }' n=$played "$work/log-2.txt" "$work/log-1.txt")
  [ "$moved" -gt 0 ] || fail "the host's fighter was not moved for good by the nudge"
  # After the host's fighter was moved, a game saw the words differ and
  # ended the match, naming the first frame it found different; the other
  # either found the difference too (the same frame or a few apart: a game
  # may find it later, as the other's words come, and through the relay's
  # losses a game may not get every frame's words) or saw its peer leave
  # first. Both show the disconnection dialog.
  desync='^online: the battle states differ from frame [0-9]+ on; the match ends$'
  read -r first_frame second_frame rest <<<"$(grep -h -E "$desync" "$work"/game-[12].err |
    sed 's/.*from frame \([0-9]*\) on.*/\1/' | tr '\n' ' ')"
  [ -n "${first_frame:-}" ] || fail "neither game ended the match when the check words differed"
  [ -z "${rest:-}" ] || fail "a game named the difference more than once: $(grep -h -E "$desync" "$work"/game-[12].err | tr '\n' ' ')"
  if [ -n "${second_frame:-}" ]; then
    [ $((first_frame > second_frame ? first_frame - second_frame : second_frame - first_frame)) -le 8 ] ||
      fail "the games name frames apart: $(grep -h -E "$desync" "$work"/game-[12].err | tr '\n' ' ')"
  fi
  check_lines "$work/game-1.err" host '^scene 19 ' '^scene 54 '
  check_lines "$work/game-2.err" guest '^scene 19 ' '^scene 54 '
  # The latency probe measured the relay's round trip (100 ms, read a few
  # below on a busy machine: the probe's samples truncate and the relay's
  # timer may fire a little early; through the relay's losses a game's six
  # samples may come in only after its battle began, and the game names
  # them when they do), and both games play
  # with the input delay the latency gives at 60 frames a second (the
  # latency is the mean of the probe's last two readings: the first
  # reading after none is halved).
  delays=()
  readings=()
  for i in 1 2; do
    read -r delay latency trip <<<"$(sed -n \
      's/^online delay \([0-9]*\) frames, latency \([0-9]*\) ms, round trip \([0-9]*\) ms$/\1 \2 \3/p' \
      "$work/game-$i.err" | head -n 1)"
    [ -n "${delay:-}" ] || fail "game $i named no input delay"
    [ "$trip" -gt 0 ] ||
      trip=$(sed -n 's/^online round trip \([0-9]*\) ms$/\1/p' "$work/game-$i.err" | head -n 1)
    [ "${trip:-0}" -ge 95 ] || fail "game $i's probe read a round trip of $trip ms through a relay of 50 ms each way"
    [ "$latency" -ge 50 ] || fail "game $i plays with a latency of $latency ms, its probe read $trip ms"
    expected=$((1 + (latency / 4 + latency + 15) / 16))
    expected=$((expected < 2 ? 2 : expected > 18 ? 18 : expected))
    [ "$delay" -eq "$expected" ] || fail "game $i plays with a delay of $delay frames, not $expected for $latency ms"
    delays+=("$delay")
    readings+=("$delay frames at $latency ms")
  done
  # Each game measures its own latency (a millisecond or two apart); the
  # delay both play with must agree.
  [ "${delays[0]}" = "${delays[1]}" ] || fail "the games' delays differ: ${readings[*]}"
  # The relay carried the match and lost some of it.
  kill -TERM "$relay_pid"
  wait "$relay_pid" 2>/dev/null
  read -r carried lost <<<"$(sed -n 's/^udp_relay: carried \([0-9]*\) datagrams, lost \([0-9]*\)$/\1 \2/p' "$work/relay.out")"
  [ "${lost:-0}" -gt 0 ] && [ "${carried:-0}" -gt 1000 ] ||
    fail "the relay carried ${carried:-no} datagrams and lost ${lost:-none}: $(cat "$work/relay.out")"
  peers=$(sed -n 's/^udp_relay: the peers sent \([0-9]*\) of them$/\1/p' "$work/relay.out")
  [ "${peers:-0}" -gt 1000 ] || fail "the games' own datagrams did not go through the relay: $(cat "$work/relay.out")"
  ;;
ranked_match)
  # Each game's first run, side by side: the boot and the first battle on
  # the null device into the mode select, its end saved
  # (online_menus_boot.pad); both games then start from their saves, so the
  # host's lobby does not wait out the guest's first battle.
  boot_run_to "$work/boot-1.err" QEL_INSTANCE=1 &
  boot_host=$!
  boot_run_to "$work/boot-2.err" QEL_INSTANCE=2 &
  boot_guest=$!
  wait $boot_host || exit 1
  wait $boot_guest || exit 1
  # The host on GL from that save, the guest on the null device. Two
  # presets, two rounds and the settlement's waits: longer than a player
  # match's round.
  prepare_gl
  play_pair online_ranked_host.pad online_ranked_guest.pad $((game_seconds + 480)) "${gl_words[@]}"

  # Each game saves its preset through the character and stage select
  # (the menus' scene again after it), then the ranked match: the lobby,
  # the setting scene of the ranked match (no select), two rounds the
  # host wins, the settlement (the host gains, the guest loses, both
  # verified and uploaded), this week's missions evaluated, the
  # after-match menu over the point reward, back in the match select and
  # the rankings.
  online=('^scene 49 ' '^scene 62 ' '^scene 61 ' '^scene 52 ' '^screen 0$')
  preset=('^scene 16 ' '^scene 20 ' '^scene 21 ' '^scene 22 ' '^scene 52 ' '^screen 0$')
  battle=('^scene 16 ' '^scene 23 ' '^scene 13 ' '^scene 8 ' '^scene 9 ' '^scene 14 ' '^scene 17 ' '^scene 19 '
    '^round 1 .* result 2$' '^round 2 .* result 2$' '^battle winner 0$' '^scene 10 ' '^scene 51 ')
  after=('^online missions cleared' '^scene 50 ' '^scene 77 ' '^screen 0$' '^screen 1$')
  check_lines "$work/game-1.err" host "${online[@]}" "${preset[@]}" '^screen 3$' '^screen 2$' '^screen 4$' \
    "${battle[@]}" '^settle kind 1 outcome 2 points 0 [1-9][0-9]* verified 1 upload 0$' "${after[@]}"
  check_lines "$work/game-2.err" guest "${online[@]}" "${preset[@]}" '^screen 3$' '^screen 4$' \
    "${battle[@]}" '^settle kind 1 outcome 3 points 0 -[1-9][0-9]* verified 1 upload 0$' "${after[@]}"
  grep -q '^screen 2$' "$work/guest.lines" && fail "the guest made a lobby of its own: $(cat "$work/guest.lines")"
  sed -n '/^screen 4$/,/^scene 10 /p' "$work/host.lines" | grep -q '^scene 20 ' && fail "the ranked match went through a select"

  # The same played frames on both machines, the whole battle.
  frames=$(cat "$work/log-1.txt" "$work/log-2.txt" | awk -F' [|] ' '{print $1}' | sort -n | uniq -d | wc -l)
  [ "$frames" -ge 1500 ] || fail "the two games logged $frames frames in common"
  check_logs "$frames"

  # The broker's online board holds both players' new points (the guest's
  # stay at 0); each game's rankings list the other's row.
  gained=$(sed -n 's/^settle kind 1 outcome 2 points 0 \([0-9]*\) .*/\1/p' "$work/host.lines")
  board=$(sqlite3 "$work/boards.db" "SELECT 'entry ' || e.user || ' ' || e.score || ' ' FROM entries e
    JOIN boards b ON b.id = e.board WHERE b.name = 'RANKING_BOARD_BP_ALL'") || fail "cannot read the boards database"
  [ "$(echo "$board" | grep -c '^entry ')" = 2 ] || fail "the online board does not hold both players: $board"
  echo "$board" | grep -q "^entry [0-9]* $gained " || fail "the online board lacks the host's $gained points: $board"
  echo "$board" | grep -q '^entry [0-9]* 0 ' || fail "the online board lacks the guest's 0 points: $board"
  for who in host guest; do
    grep -E '^ranking row ' "$work/game-$([ $who = host ] && echo 1 || echo 2).err" >"$work/$who.rows"
    grep -q ' own ' "$work/$who.rows" && grep -q ' other ' "$work/$who.rows" ||
      fail "$who's rankings do not list both players: $(cat "$work/$who.rows")"
  done
  grep -q "^ranking row 0 place 0 points $gained own " "$work/host.rows" ||
    fail "the host's rankings do not show it first with $gained points: $(cat "$work/host.rows")"
  grep -q "^ranking row 0 place 0 points $gained other " "$work/guest.rows" ||
    fail "the guest's rankings do not show the host first: $(cat "$work/guest.rows")"

  # This week's missions, evaluated on both: the same ones; each game's
  # played-match mission (slot 0) cleared; the winner's won-match mission
  # (slot 1, when it counts matches) cleared on the host only; the
  # won-ranked-matches count one up on the host, none on the guest.
  for who in host guest; do
    grep -E '^online mission ' "$work/game-$([ $who = host ] && echo 1 || echo 2).err" >"$work/$who.missions"
    [ "$(wc -l <"$work/$who.missions")" = 5 ] || fail "$who evaluated not five missions: $(cat "$work/$who.missions")"
    grep -q '^online mission [0-9]* slot 0 condition 0 event - count 1 done 1$' "$work/$who.missions" ||
      fail "$who did not clear its played-match mission: $(cat "$work/$who.missions")"
    grep -q ' condition 1 .* done 1$' "$work/$who.missions" && [ $who = guest ] &&
      fail "the guest cleared a won-match mission: $(cat "$work/$who.missions")"
  done
  [ "$(awk '{print $3}' "$work/host.missions")" = "$(awk '{print $3}' "$work/guest.missions")" ] ||
    fail "the two games evaluated other missions"
  if grep -q '^online mission [0-9]* slot 1 condition 1 event - ' "$work/host.missions"; then
    grep -q '^online mission [0-9]* slot 1 condition 1 event - count 1 done 1$' "$work/host.missions" ||
      fail "the host did not clear its won-match mission: $(cat "$work/host.missions")"
  fi
  # Both played in the broker's week, campaign 3 (missions 15 to 19). Its
  # standing-attack mission (17, three in a match) counts each game's own
  # side's hits in the battle both simulated: the host's count is the
  # guest's life drops in the common frame log, the guest's the host's
  # (none: it walked into the attacks). The host clears it, the guest not.
  for who in host guest; do
    [ "$(awk '{print $3}' "$work/$who.missions" | tr '\n' ' ')" = "15 16 17 18 19 " ] ||
      fail "$who's missions are not campaign 3's: $(cat "$work/$who.missions")"
  done
  read -r host_drops guest_drops < <(life_drops "$work/first-1.txt")
  [ "$guest_drops" -ge 3 ] || fail "the guest's life dropped $guest_drops times, fewer than the mission's three hits"
  grep -q "^online mission 17 slot 2 condition 0 event atk5 count $guest_drops done 1$" "$work/host.missions" ||
    fail "the host did not count its $guest_drops hits: $(cat "$work/host.missions")"
  grep -q "^online mission 17 slot 2 condition 0 event atk5 count $host_drops done 0$" "$work/guest.missions" ||
    fail "the guest did not count its $host_drops hits: $(cat "$work/guest.missions")"
  grep -q '^online missions cleared 15 16 17$' "$work/host.lines" ||
    fail "the host cleared other missions: $(grep '^online missions' "$work/host.lines")"
  grep -q '^online missions cleared 15$' "$work/guest.lines" ||
    fail "the guest cleared other missions: $(grep '^online missions' "$work/guest.lines")"

  # The squatter held sessions of the guest's keys all along, and the guest
  # was in on its first round trips all the same (an open or two more for
  # the relay's losses; kept out, it would send one every 250 ms).
  kill -TERM "$relay_pid"
  wait "$relay_pid" 2>/dev/null
  held=$(sed -n 's/^udp_relay: squatter sent [0-9]* opens, held \([0-9]*\) accepts$/\1/p' "$work/relay.out")
  [ "${held:-0}" -ge 1 ] || fail "the squatter held no session: $(cat "$work/relay.out")"
  opens=$(sed -n 's/^udp_relay: game 2 sent \([0-9]*\) opens before its first sealed datagram$/\1/p' "$work/relay.out")
  [ -n "$opens" ] && [ "$opens" -le 8 ] || fail "the squatter kept the guest out: $(cat "$work/relay.out")"

  # The host's frames (on GL): the preset's character and stage select, the
  # versus screen and the first round's calls (frames 1 to 9, read below),
  # then the point reward, the after-match menu and the rankings of the
  # filled board.
  # Each capture line keeps its number: a part that ends before a capture
  # (the versus screen's, when the battle loads fast) leaves only that one
  # out. The host names its script's parts and its captures on stderr.
  for n in .10 .11 .12; do
    [ -s "$work/frame.ppm$n" ] || fail "frame.ppm$n not written (written: $(cd "$work" && ls frame.ppm* | tr '\n' ' '));" \
      "the host reported: $(grep -E '^(scene|screen|pad part|capture) |QEL_TEST_FRAME_OUT' "$work/game-1.err")"
  done
  python3 - "$here" "$work/frame.ppm" <<'PYEOF' || fail "the end scene's frames do not show the point reward and the menu"
import sys
sys.path.insert(0, sys.argv[1])
from online_frames import Problems, count, load
problems = Problems()
panel, plate, window, border, row = 0x203450, 0xF0F0F0, 0x1C2A4A, 0xE8E8F0, 0x1A64C0
# The point reward's panel over the end scene; the own result's plate at
# the top right, in its hold.
problems.expect('point reward', load(sys.argv[2] + '.10'),
                [('the reward panel', 400, 250, panel), ('the reward panel', 900, 400, panel),
                 ('the reward panel', 300, 440, panel), ('the result plate', 1150, 100, plate),
                 ('the result plate', 1100, 90, plate), ('left of the plate', 1030, 100, plate, False)], 8)
# The after-match menu: its window in the middle (the frame's border at
# 490 and 318 to 400), one row under the cursor ("networkmode_369": a
# ranked match offers no rematch and no practice) with its lettering; the
# reward closed, the plate gone after its hold.
pixels = load(sys.argv[2] + '.11')
problems.expect('after-match menu', pixels,
                [('the window\'s border', 490, 356, border), ('the window\'s border', 640, 318, border),
                 ('the window\'s border', 640, 400, border), ('the window', 640, 330, window),
                 ('the row', 560, 356, row), ('the row', 740, 356, row),
                 ('no second row', 560, 390, window), ('no second row', 720, 390, window),
                 ('no reward panel', 400, 250, panel, False), ('no reward panel', 300, 440, panel, False),
                 ('no result plate', 1150, 100, plate, False)], 8)
if count(pixels, 620, 346, 700, 362, lambda r, g, b: max(r, g, b) < 0x40) < 10:
    problems.append('after-match menu: no lettering on the row')
if count(pixels, 1000, 630, 1270, 670, lambda r, g, b: min(r, g, b) >= 200) < 40:
    problems.append('after-match menu: no key help')
problems.finish('frames: the point reward and the after-match menu as drawn')
PYEOF
  python3 - "$here" "$work/frame.ppm.12" <<'PYEOF' || fail "the rankings' frame does not show the board's rows"
import sys
sys.path.insert(0, sys.argv[1])
from online_frames import Problems, count, load
pixels = load(sys.argv[2])
problems = Problems()
# The rows' letters stand at their own shape, strokes a pixel or less wide
# at 640 x 360: their anti-aliased texels count from well above the row
# plate's brightest channel (0x66), not only near white.
def pink(x0, y0, x1, y1): return count(pixels, x0, y0, x1, y1, lambda r, g, b: r > 130 and g < 120 and b > 80)
def lit(pixels, x0, y0, x1, y1): return count(pixels, x0, y0, x1, y1, lambda r, g, b: min(r, g, b) >= 140)
# Points and boxes on the layout (row i at 198 + 42 i).
plate = 0x2A3866
# The first two places' stars (gold, silver), none on the third row; the
# row plates not dimmed (no message over the board).
problems.expect('rankings', pixels,
                [('the first place\'s star', 210, 198, 0xF0C830), ('the second place\'s star', 210, 240, 0xC8D0DC),
                 ('no star on the third row', 210, 282, plate), ('the first row\'s plate', 700, 198, plate),
                 ('the third row\'s plate', 700, 282, plate)], 8)
# Row 0, the host: the "you" mark, its place, name and points; row 1, the
# guest: its place and points (its name is the broker's while it is there);
# row 2 empty.
for what, box, least in [('the you mark', (130, 184, 210, 210), 15), ('the first place', (290, 184, 330, 210), 3),
                         ('the host\'s name', (370, 184, 480, 210), 15), ('the host\'s points', (1000, 184, 1070, 210), 8),
                         ('the second place', (290, 226, 330, 252), 3), ('the guest\'s points', (1020, 226, 1070, 252), 4)]:
    n = pink(*box) if what == 'the you mark' else lit(pixels, *box)
    if n < least: problems.append('%s: %d pixels drawn, fewer than %d' % (what, n, least))
if pink(130, 226, 210, 252) > 0: problems.append('a you mark on the guest\'s row')
if lit(pixels, 280, 268, 1070, 294) > 0: problems.append('lettering on the third, empty row')
problems.finish('frame: the rankings of the filled board as drawn')
PYEOF
  # The lettering of the host's frames: the character select's name plate,
  # the stage select's title, both fighters' names on the versus screen,
  # "Round 1", "Fight" and the winner's plate over the point reward.
  check_lettering "$work/game-1.err"
  ;;
ranked_restart)
  boot_run_to "$work/boot-1.err" QEL_INSTANCE=1 &
  boot_host=$!
  boot_run_to "$work/boot-2.err" QEL_INSTANCE=2 &
  boot_guest=$!
  wait $boot_host || exit 1
  wait $boot_guest || exit 1
  # Once the host's report has gone on and the guest's is held, the broker
  # is killed and started again on its port, with its key and boards; then
  # the guest's report goes on.
  (
    for _ in $(seq 1 $((game_seconds * 10))); do
      grep -q '^udp_relay: game 1 sent 180$' "$work/relay.out" &&
        grep -q "^udp_relay: holding game 2's 180$" "$work/relay.out" && break
      sleep 0.1
    done
    sleep 1
    kill -KILL "$lobby_pid"
    # The broker is the main shell's child, not this one's: wait cannot
    # see it end. Its port is free once it has exited (gone, or a zombie
    # the main shell has not yet reaped); binding before then fails.
    while kill -0 "$lobby_pid" 2>/dev/null && [ "$(cut -d ' ' -f 3 "/proc/$lobby_pid/stat" 2>/dev/null)" != Z ]; do
      sleep 0.05
    done
    "$lobby" --listen "$address" --boards "$work/boards.db" >"$work/lobby-2.out" 2>&1 &
    echo $! >"$work/lobby-2.pid"
    for _ in $(seq 1 100); do
      grep -q '^qel-lobby: serving on ' "$work/lobby-2.out" && break
      sleep 0.1
    done
    kill -USR1 "$relay_pid"
    wait
  ) &
  pids+=($!)
  game_frames=40000
  play_pair online_restart_host.pad online_restart_guest.pad $((game_seconds + 240))
  [ -s "$work/lobby-2.pid" ] && pids+=("$(cat "$work/lobby-2.pid")")
  grep -q '^udp_relay: game 1 sent 180$' "$work/relay.out" || fail "the host's report never went: $(cat "$work/relay.out")"
  grep -q "^udp_relay: holding game 2's 180$" "$work/relay.out" || fail "the guest's report was not held: $(cat "$work/relay.out")"
  grep -q "^qel-lobby: key $key " "$work/lobby-2.out" ||
    fail "the broker did not start again with its key: $(cat "$work/lobby-2.out" 2>/dev/null)"

  # Both games settle the ranked match and say whether it was uploaded.
  check_lines "$work/game-1.err" host '^scene 19 ' '^scene 51 ' '^settle kind 1 outcome 2 points 0 -?[0-9]+ verified 1 upload (0|-4)$'
  check_lines "$work/game-2.err" guest '^scene 19 ' '^scene 51 ' '^settle kind 1 outcome 3 points 0 -?[0-9]+ verified 1 upload (0|-4)$'
  # Each save holds the points the online board holds for its player (0,
  # the points before the match, for a player it has none of), and what
  # its settlement told: the change the board took, none when the report
  # was not recorded.
  [ -n "$savedump" ] || fail "no qel_savedump given"
  board=$(sqlite3 "$work/boards.db" "SELECT e.score FROM entries e JOIN boards b ON b.id = e.board
    WHERE b.name = 'RANKING_BOARD_BP_ALL' ORDER BY e.score") || fail "cannot read the boards database"
  saved=()
  for save in "$work"/qel/*/remote/MIRUQEL.S; do
    [ -f "$save" ] || continue
    "$savedump" "$save" >"$work/save.txt" 2>&1 || fail "the save read back: $(cat "$work/save.txt")"
    saved+=("$(sed -n 's/^online points //p' "$work/save.txt")")
  done
  [ "${#saved[@]}" = 2 ] || fail "not two saves: ${saved[*]:-none}"
  for who in host guest; do
    read -r change status <<<"$(sed -n 's/^settle kind 1 outcome [23] points 0 \(-\{0,1\}[0-9]*\) verified 1 upload \(.*\)$/\1 \2/p' "$work/$who.lines")"
    if [ "$status" = 0 ]; then
      [ "$change" != 0 ] || [ $who = guest ] || fail "the $who's upload was recorded with no change"
    else
      [ "$change" = 0 ] || fail "the $who's result was not recorded, yet its points changed by $change"
    fi
  done
  # The points of both saves against the board's (missing entries are 0).
  expected=$(printf '%s\n' $board 0 0 | head -n 2 | sort -n | tr '\n' ' ')
  [ "$(printf '%s\n' "${saved[@]}" | sort -n | tr '\n' ' ')" = "$expected" ] ||
    fail "the saves' points (${saved[*]}) are not the board's (${board:-none})"
  ;;
menus_gl)
  [ -n "$build_data" ] && [ -f "$build_data/sprite.eft" ] || fail "no build data folder with sprite.eft given"
  # The first run: the boot and the first battle on the null device, ended
  # in the mode select; the first battle's end saved. Beside it the same
  # for the session list's host (instance 2, its own save).
  boot_run_to "$work/boot-2.err" QEL_INSTANCE=2 &
  boot_host=$!
  boot_run
  wait $boot_host || exit 1
  check_lines "$work/boot.err" boot '^scene 16 ' '^scene 19 ' '^scene 10 ' '^scene 49 '
  ls "$work"/qel/*/remote/MIRUQEL.S >/dev/null 2>&1 || fail "the first run wrote no save"

  # The second run on GL from that save, its frames' drawn parts listed.
  run_gl online_menus_gl.pad QEL_TEST_TEXT_RECTS=1
  code=$?
  [ "$code" -eq 0 ] || fail "the GL run's exit code $code: $(tail -n 20 "$work/gl.err")"
  # From the save the title goes to the mode select: no battle.
  check_lines "$work/gl.err" gl '^scene 97 ' '^scene 3 ' '^scene 49 ' '^scene 61 ' '^screen 0$' '^screen 1$' \
    '^screen 0$' '^screen 3$' '^screen 2$' '^screen 4$'
  grep -q '^scene 16 ' "$work/gl.lines" && fail "the title offered the first battle again: $(cat "$work/gl.lines")"
  for n in .3 .4 .5 .6 .7; do
    [ -s "$work/frame.ppm$n" ] || fail "frame.ppm$n not written: $(grep -E '^(scene|screen) ' "$work/gl.err")"
  done
  python3 - "$here" "$work/frame.ppm" <<'PYEOF' || fail "the online menus' frames do not show the screens"
import sys
sys.path.insert(0, sys.argv[1])
from online_frames import Problems, count, dim, lit, load
prefix = sys.argv[2]
problems = Problems()
def expect(name, pixels, points): problems.expect(name, pixels, points, 6)
# The match select's bars (bar i's node at 120, 230 + 80 i; 0x2A3A70 with
# the label's light lettering from 40 units in); the bar under the cursor
# is drawn larger and reaches past 500, the others stop short of it.
def bars(name, pixels, cursor):
    points = []
    for i in range(4):
        y = 230 + 80 * i
        points += [('bar %d' % i, 130, y, 0x2A3A70), ('bar %d\'s end' % i, 520, y, 0x2A3A70 if i == cursor else 0x000000)]
        if lit(pixels, 160, y - 12, 420, y + 12) < 20: problems.append('%s: no lettering on bar %d' % (name, i))
    # The card frame; the mission entry's new mark on the fourth bar, a red
    # badge lettered "NEW" (a share of its face is lettering).
    points += [('the card', 900, 300, 0x28385C)]
    expect(name, pixels, points)
    red = count(pixels, 451, 435, 491, 455, lambda r, g, b: abs(r - 0xE0) <= 24 and g < 0x60 and b < 0x60)
    if red < 30: problems.append('%s: the new mark round (471, 445) has %d pixels of its red, not 30' % (name, red))
    # The header's title ("Online Versus", orange lettering) above the bars.
    if count(pixels, 40, 56, 520, 136, lambda r, g, b: r > 200 and g > 130 and b < 150) < 30:
        problems.append('%s: no title lettering in its header (40..520, 56..136)' % name)
    # The bars' yellow decision and effect stand on their bars, none at the
    # top left.
    if count(pixels, 0, 0, 460, 50, lambda r, g, b: r > 100 and g > 80 and b < r - 60) > 0:
        problems.append('%s: a yellow bar at the top left' % name)
# The share of a drawn mark's box (the online_region and rule icon parts)
# that one of its frames' plain colours, dimmed by k, fills.
MARK_COLOURS = {'online_region': [0x808080, 0xE04040, 0x4060E0, 0x40C060, 0xE0C040],
                'online_icon00_round': [0x60A0FF, 0x60FFA0, 0xFFA060], 'online_icon00_time': [0xA0A0FF, 0xFFFF80]}
def flat_marks(name, pixels, drawn, k=1.0):
    found = []
    for f in drawn:
        b = [float(v) for v in f[4:8]]
        if f[-1].strip() not in MARK_COLOURS or b[2] - b[0] <= 1: continue
        inner = [tuple(pixels[(y * 640 + x) * 3:(y * 640 + x) * 3 + 3])
                 for y in range(int(b[1] / 2) + 1, int(b[3] / 2) - 1) for x in range(int(b[0] / 2) + 1, int(b[2] / 2) - 1)]
        for c in MARK_COLOURS[f[-1].strip()]:
            plain = dim(c, k)
            share = sum(1 for p in inner if max(abs(p[i] - plain[i]) for i in range(3)) <= 3) / max(1, len(inner))
            if share > 0.3:
                found.append('%s: %s %s is a plain %06X box (%d%% of it)' % (name, f[-1].strip(), b, c, 100 * share))
    return found
bars('match select', load(prefix + '.3'), 0)
bars('match select after the rankings', load(prefix + '.6'), 2)
# This week's six cards (the first one selected, in its lighter colour and
# wider frame) over the mission screen's backdrop.
colours = [0xE8BA30, 0x4C8CC8, 0x4CB478, 0xC8B44C, 0xC8783C, 0xB43C50]
points = [('backdrop', 640, 20, 0x0C1830)]
for card in range(6):
    x = 190 + 180 * card
    points += [('card %d' % card, x - 70, 340, colours[card]),
               ('beside card %d' % card, x - 84, 300, colours[0] if card == 0 else 0x0C1830)]
# Nothing of the match select below the cards (its card frame stood there).
points += [('below the cards', 1170, 410, 0x0C1830), ('right of the text panel', 1160, 460, 0x0C1830)]
expect('missions', load(prefix + '.4'), points)
# The rankings of the empty board: the message window of no entries
# (0x1C2A4A, its white lettering) over the screen, which it dims to about
# three tenths: the ten row plates (0x2A3866, at 200 + 42 i) over the
# list's panel (0x18203C), each apart from the next; the tenth lies under
# the help bar.
pixels = load(prefix + '.5')
points = [('the message window', 560, 360, 0x1C2A4A), ('the message window', 720, 360, 0x1C2A4A)]
for row in range(9):
    points.append(('row %d' % row, 300, 200 + 42 * row, dim(0x2A3866, 0.3)))
    # The panel between this row and the next (a few units high).
    gap = [tuple(pixels[(y * 640 + 150) * 3:(y * 640 + 150) * 3 + 3]) for y in range((212 + 42 * row) // 2, (232 + 42 * row) // 2)]
    if dim(0x18203C, 0.3) not in gap: problems.append('rankings: row %d runs into the next' % row)
expect('rankings', pixels, points)
if lit(pixels, 500, 340, 780, 380) < 20: problems.append('rankings: no lettering in the message window')
# The awaiting screen of the host alone, dimmed by its waiting message to
# about three tenths: the host's card (0x22344E) on the left over the
# backdrop (0x101828), no card on the right, the quick rule's icons (3
# rounds 0x60FFA0, 99 seconds 0xFFFF80: the rim and marks of their plates
# in the rule's colour, their most coloured pixels green and yellow).
pixels = load(prefix + '.7')
expect('awaiting screen', pixels,
       [('the host\'s card', 100, 400, dim(0x22344E, 0.3)), ('the host\'s card', 500, 300, dim(0x22344E, 0.3)),
        ('no guest\'s card', 960, 380, dim(0x101828, 0.3)), ('no guest\'s card', 1100, 500, dim(0x101828, 0.3))])
def rule_colour(x0, y0, x1, y1):
    inner = sorted((tuple(pixels[(y * 640 + x) * 3:(y * 640 + x) * 3 + 3]) for y in range(y0 // 2, y1 // 2)
                    for x in range(x0 // 2, x1 // 2)), key=lambda p: max(p) - min(p))[-12:]
    return tuple(sum(p[i] for p in inner) / len(inner) for i in range(3))
r, g, b = rule_colour(558, 106, 602, 134)
if not (g > r + 8 and g > b + 4): problems.append('awaiting screen: the rounds icon is not green: %s' % ((r, g, b),))
r, g, b = rule_colour(678, 106, 722, 134)
if not (r > b + 8 and g > b + 8): problems.append('awaiting screen: the time icon is not yellow: %s' % ((r, g, b),))
if lit(pixels, 500, 600, 780, 700) < 20: problems.append('awaiting screen: no lettering in the waiting message')
# The host's player card (playercard00, its record's texts on it) stands
# inside its frame, and nothing of it at the screen's top left.
parts = [line.split() for line in open(prefix + '.7.parts') if line.startswith('part ')]
frames = [[float(v) for v in f[4:8]] for f in parts if f[-1] == 'dmy_online_matching00_playercard']
cards = [[float(v) for v in f[4:8]] for f in parts if f[-1] == 'playercard00']
if not frames or not cards:
    problems.append('awaiting screen: no card frame (%d) or no player card (%d) drawn' % (len(frames), len(cards)))
else:
    x0, y0, x1, y1 = frames[0]
    inside = lambda b: x0 <= b[0] and b[2] <= x1 and y0 <= b[1] and b[3] <= y1
    if not inside(cards[0]): problems.append('awaiting screen: the player card %s is not inside its frame %s' % (cards[0], frames[0]))
    for text in ('Player', 'Wins', 'Losses'):
        boxes = [[float(v) for v in f[4:8]] for f in parts if f[3] == 't' and f[-1] == text]
        if not boxes or not inside(boxes[0]): problems.append('awaiting screen: the card\'s "%s" is not inside its frame: %s' % (text, boxes))
# The waiting message's dim layer (a full-screen quad of a see-through
# plain colour) dims what stands behind it: every part farther than it
# that it overlaps is drawn before it (drawn after, the depth test would
# hide it), the lobby bar's title and the ready label among them.
box = lambda f: [float(v) for v in f[4:8]]
drawn = [f for f in parts if int(f[1]) >= 0]
dims = [f for f in drawn if f[3] == 's' and f[10] == '-1' and box(f) == [0, 0, 1280, 720] and 0 < int(f[9], 16) & 0xFF < 255]
if not dims: problems.append('awaiting screen: no dim layer drawn')
for d in dims:
    for f in drawn:
        b = box(f)
        if float(f[8]) > float(d[8]) and b[0] < 1280 and b[2] > 0 and b[1] < 720 and b[3] > 0 and int(f[2]) > int(d[1]):
            problems.append('awaiting screen: %s (depth %s) is drawn after the nearer dim layer (depth %s)' % (f[-1], f[8], d[8]))
for name in ('online_txt_lobbybar', 'online_icon_txt00_kakugo'):
    if not any(f[-1] == name for f in drawn): problems.append('awaiting screen: %s not drawn' % name)
# The host's card stands behind the dim layer with its frame: each text and
# picture on it too (they follow the card's nodes), none drawn over the dim.
# A piece of another element (the waiting message's window, whose corner
# may reach over the card's edge) is the card's only when the whole of its
# element (its parts of one name and one element number) lies on the card.
if frames:
    x0, y0, x1, y1 = frames[0]
    whole = {}
    for f in drawn:
        b, key = box(f), (' '.join(f[12:]), f[11])
        w = whole.get(key, b)
        whole[key] = [min(w[0], b[0]), min(w[1], b[1]), max(w[2], b[2]), max(w[3], b[3])]
    for d in dims:
        for f in drawn:
            b, w = box(f), whole[(' '.join(f[12:]), f[11])]
            if x0 <= w[0] and w[2] <= x1 and y0 <= w[1] and w[3] <= y1 and float(f[8]) <= float(d[8]):
                problems.append('awaiting screen: the card\'s %s %s (depth %s) stands in front of the dim layer (depth %s)' %
                                (' '.join(f[12:]), b, f[8], d[8]))
# The rule icons are pictures, not flat stand-in boxes.
for f in drawn:
    b = box(f)
    if f[-1] in ('online_icon00_round', 'online_icon00_time') and f[10] in ('1', '-1') and b[2] - b[0] > 40 and b[3] - b[1] > 20:
        problems.append('awaiting screen: the rule icon %s is a flat box %s' % (f[-1], b))
# The rule icons and the card's region mark are pictures: the plain colour
# of any of their frames (dimmed with the screen) is no more than their
# picture's rim, not the ground of their box with a word on it.
problems.extend(flat_marks('awaiting screen', pixels, drawn, 0.3))
# Nothing of the match select is left drawn on it.
for f in drawn:
    if f[-1].startswith('cmn_menu_bar00_r'): problems.append('awaiting screen: the match select\'s %s drawn at %s' % (f[-1], box(f)))
if lit(pixels, 0, 0, 240, 160) > 0: problems.append('awaiting screen: lettering at the top left corner')
# The card's white lettering, dimmed with it (to some 76): none left bright.
if count(pixels, 80, 230, 560, 530, lambda r, g, b: 60 <= min(r, g, b) < 100) < 60:
    problems.append('awaiting screen: no dimmed lettering on the host\'s card')
if lit(pixels, 80, 230, 560, 530) > 0: problems.append('awaiting screen: bright lettering on the host\'s dimmed card')
problems.finish('frames: the match select, the missions, the rankings and the awaiting screen as drawn')
PYEOF
  # The screens' checks of the drawn texts and parts (screen_text.py): the
  # awaiting screen's card under the waiting message's dim layer among them.
  python3 "$here/screen_text.py" "$work/frame.ppm" 1=mode-select 2=mode-select 3=match-select 4=missions 5=rankings \
    6=match-select 7=awaiting || fail "the online menus' texts overlap or are too faint, or parts are drawn wrongly"
  # The mode select's title and eight entries; QEL_LETTERING_SHOT=<file>
  # also writes its first frame there.
  check_lettering "$work/gl.err" "${QEL_LETTERING_SHOT:-}"

  # The session list with a session in it: another game (instance 2, its
  # own save and lock, from the save of its first run) makes a lobby with
  # the quick match and waits in it; this game's session search lists it.
  start=$(date +%s%N)
  start_game 2 "$here/online_lobby_host.pad" "$work/log-2.txt"
  wait_for_line "$work/game-2.err" '^screen 4$' 2 300 ||
    fail "the other game never reached its lobby: $(grep -E '^(scene|screen) ' "$work/game-2.err" | tr '\n' ' ')"
  echo "the other game's lobby: $((($(date +%s%N) - start) / 1000000)) ms"
  start=$(date +%s%N)
  run_gl online_sessions_gl.pad QEL_TEST_TEXT_RECTS=1 QEL_TEST_FRAME_OUT="$work/list.ppm" \
    QEL_TEST_UI_MISSES="$work/ui_misses"
  code=$?
  echo "session list on gl: $((($(date +%s%N) - start) / 1000000)) ms"
  kill "$(cat "$work/pid-2")" 2>/dev/null
  [ "$code" -eq 0 ] || fail "the session list's run exit code $code: $(tail -n 20 "$work/gl.err")"
  check_lines "$work/gl.err" list '^scene 49 ' '^screen 0$' '^screen 2$' '^screen 3$'
  grep -q '^screen 4$' "$work/list.lines" && fail "the session list's run joined a lobby: $(cat "$work/list.lines")"
  [ -s "$work/list.ppm" ] && [ -s "$work/list.ppm.2" ] ||
    fail "the session list's frames not written: $(cat "$work/list.lines")"
  [ -s "$work/ui_misses" ] && fail "interface elements looked up and not found: $(cat "$work/ui_misses")"
  python3 "$here/screen_text.py" "$work/list.ppm" 1=session-list-row 2=session-list-host-card ||
    fail "the session list's texts overlap or are too faint, or its parts are drawn under or over what they should not"
  python3 - "$work/list.ppm.parts" "$work/list.ppm.2.parts" "$here" <<'PYEOF' || fail "the session list lacks its row or card"
import sys
sys.path.insert(0, sys.argv[3])
from online_frames import dim, load
parts = [line.split(' ', 12) for line in open(sys.argv[1]) if line.startswith('part ')]
drawn = [p for p in parts if int(p[1]) >= 0]
box = lambda p: [float(v) for v in p[4:8]]
bars = sorted((box(p) for p in drawn if p[12].strip() == 'online_sessionlist_bar_layout00'), key=lambda b: b[1])
problems = []
if not bars:
    sys.exit('no row bar drawn')
x0, y0, x1, y1 = bars[0]
on_row = lambda p: x0 <= box(p)[0] and box(p)[2] <= x1 and y0 <= box(p)[1] and box(p)[3] <= y1
# The host's name (instance 2's "Player 2") left on the row, its points
# ("0") right of it, the rounds and time icons after them; no other row
# holds a text (one session).
texts = [p[12].strip() for p in drawn if p[3] == 't' and on_row(p)]
if texts[:1] != ['Player 2'] or '0' not in texts: problems.append('the first row reads %s, not the host\'s name and points' % texts)
for name in ('online_icon00_round', 'online_icon00_time', 'online_icon00_tusin'):
    if not any(p[12].strip() == name and on_row(p) for p in drawn): problems.append('no %s on the first row' % name)
# The connection icon is a meter of rising bars (the grade of loopback's
# ping lights all three), not one block of the grade's colour.
meter = [box(p) for p in drawn if p[12].strip() == 'online_icon00_tusin' and on_row(p) and box(p)[2] > box(p)[0]]
if len({round(m[3] - m[1]) for m in meter}) < 3:
    problems.append('the connection icon is not a meter of bars: %s' % meter)
for b in bars[1:]:
    if any(p[3] == 't' and b[0] <= box(p)[0] and box(p)[2] <= b[2] and b[1] <= box(p)[1] and box(p)[3] <= b[3] for p in drawn):
        problems.append('a text on the empty row %s' % b)
# The host's card (the left trigger) over the list: its frame in front of
# the rows, the card inside it and in front of it, the rows' texts and
# icons under the frame hidden behind it.
parts = [line.split(' ', 12) for line in open(sys.argv[2]) if line.startswith('part ')]
drawn = [p for p in parts if int(p[1]) >= 0]
named = lambda name: [p for p in drawn if p[12].strip() == name]
frame, card = named('online_sessionlist00_carddisplay_in'), named('playercard00')
if not frame or not card:
    problems.append('host card: no card frame (%d) or no card (%d) drawn' % (len(frame), len(card)))
else:
    f, c = box(frame[0]), box(card[0])
    depth = float(frame[0][8])
    if not (f[0] <= c[0] and c[2] <= f[2] and f[1] <= c[1] and c[3] <= f[3]) or float(card[0][8]) >= depth:
        problems.append('host card: the card %s (depth %s) does not stand on its frame %s (depth %s)' %
                        (c, card[0][8], f, depth))
    overlaps = lambda b: min(b[2], f[2]) - max(b[0], f[0]) > 1 and min(b[3], f[3]) - max(b[1], f[1]) > 1
    for p in drawn:
        if (p[12].strip() in ('Player 2', 'Player', 'Points', '0') or p[12].startswith('online_icon00')) and \
                not (c[0] <= box(p)[0] and box(p)[2] <= c[2] and c[1] <= box(p)[1] and box(p)[3] <= c[3]) and \
                overlaps(box(p)) and float(p[8]) <= depth:
            problems.append('host card: the list\'s %s %s (depth %s) stands over the card\'s frame (depth %s)' %
                            (p[12].strip(), box(p), p[8], depth))
    # The card names its player: the host's platform name on it.
    if not any(p[3] == 't' and p[12].strip() == 'Player 2' and c[0] <= box(p)[0] and box(p)[2] <= c[2] and
               c[1] <= box(p)[1] and box(p)[3] <= c[3] for p in drawn):
        problems.append('host card: the card %s does not read the host\'s name "Player 2": %s' %
                        (c, [p[12].strip() for p in drawn if p[3] == 't' and c[0] <= box(p)[0] <= c[2] and c[1] <= box(p)[1] <= c[3]]))
# The row's rule icons and the card's region mark are pictures, not plain
# boxes of their frames' colours.
MARK_COLOURS = {'online_region': [0x808080, 0xE04040, 0x4060E0, 0x40C060, 0xE0C040],
                'online_icon00_round': [0x60A0FF, 0x60FFA0, 0xFFA060], 'online_icon00_time': [0xA0A0FF, 0xFFFF80]}
for picture, names, listed in ((sys.argv[1][:-len('.parts')], ('online_icon00_round', 'online_icon00_time'), sys.argv[1]),
                               (sys.argv[2][:-len('.parts')], ('online_region',), sys.argv[2])):
    pixels = load(picture)
    for p in [line.split(' ', 12) for line in open(listed) if line.startswith('part ')]:
        b = box(p)
        if int(p[1]) < 0 or p[12].strip() not in names or b[2] - b[0] <= 1: continue
        inner = [tuple(pixels[(y * 640 + x) * 3:(y * 640 + x) * 3 + 3])
                 for y in range(int(b[1] / 2) + 1, int(b[3] / 2) - 1) for x in range(int(b[0] / 2) + 1, int(b[2] / 2) - 1)]
        for colour in MARK_COLOURS[p[12].strip()]:
            plain = dim(colour, 1.0)
            share = sum(1 for q in inner if max(abs(q[i] - plain[i]) for i in range(3)) <= 3) / max(1, len(inner))
            if share > 0.3:
                problems.append('%s %s is a plain %06X box (%d%% of it)' % (p[12].strip(), b, colour, 100 * share))
if problems: sys.exit('\n'.join(problems))
print('frame: the session list\'s first row shows the host\'s lobby, then its card')
PYEOF
  ;;
*) fail "unknown case $case_name" ;;
esac
changed=$(gamedata_changed)
[ -z "$changed" ] || fail "a run wrote into the build's data folder through its links: $changed"
echo "ok: $case_name"
