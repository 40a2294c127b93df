#!/usr/bin/env bash
# Runs the game executable as a whole.
# Usage: exe_test.sh <case> <path of qel> <path of qel_gamedata>
#   headless         with the generated data folder, 300 headless frames
#                    reach the boot logo scene and end with exit code 0, the
#                    sound engine started (no audio SYSTEM ERROR); without
#                    the sound configuration the audio message comes and the
#                    game runs on; the start prints no codec failure; with
#                    SDL's disk audio driver the device file holds the mixed
#                    periods, and once the scripted pads (sound.pad) close
#                    the auto-save caution it holds the common sound set's
#                    1 kHz decide tone, then the title's music, whose first
#                    30 s change their spectrum second by second, and then
#                    the first battle's round, where every landed hit of
#                    the battle log rises at least 6 dB over the music
#   startup_failure  without the data folder, and with data/launch/data.cpk
#                    removed or truncated, the start-up names the file it
#                    could not load on stderr and ends with exit code 4
#                    before the 300-frame limit
#   second_instance  a second instance started while the first runs exits
#                    with 1 at once, naming the held lock file on stderr;
#                    the first runs on and exits with 0; QEL_INSTANCE=2
#                    beside it runs as another player and exits with 0
#   platform_failure a game platform that cannot start shows its message on
#                    stderr and exits with 2
#   window           with a display (DISPLAY set, e.g. under xvfb-run) the
#                    game opens its window titled "QEL" and exits with 0;
#                    with [screenSetting] width=640 height=360 windowed=1
#                    the window is 640 x 360; skipped (77) without a display
#   display_fallback without a display or a chosen SDL video driver, the
#                    game says on one line that SDL fell back to its
#                    offscreen driver, and runs on
# Every case runs in a fresh directory that is also the lock directory, so
# cases may run in parallel; the cases that run the game to its end write the
# generated data folder there first (without it the start-up fails).
set -u
case_name=$1
exe=$2
gamedata=${3:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${QEL_TEST_TMP:-${TMPDIR:-/tmp}}/qel-exe.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# No display: SDL's dummy video driver, so the game window is the headless
# one and the device renders off screen.
export XDG_RUNTIME_DIR=$work XDG_DATA_HOME=$work SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp
export QEL_SEED=20261231  # the same script plays the same game in every run
export QEL_GAMESERVICE_SETTINGS=$work/gameservice.ini
# route.pad decides with b: the player is in Japan, whose layout decides
# with the right face button (elsewhere the bottom one, a).
. "$root/tests/exe/game_settings.sh"
write_game_settings "$work/gameservice.ini" || exit 1

fail() { echo "FAIL: $*" >&2; exit 1; }
# The build writes the generated folder once (QEL_GAMEDATA_CACHE); a case's
# folder links its files, which stands for a fresh run of the tool (used
# without it).
. "$root/tests/exe/gamedata_cache.sh"

case $case_name in
headless)
  write_gamedata "$work" || fail "cannot write the data folder"
  QEL_HEADLESS_FRAMES=300 "$exe" 2>"$work/err"
  code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after 300 headless frames: $(cat "$work/err")"
  grep -q '^scene 25 kxSceneBootLogo$' "$work/err" || fail "the boot logo was never entered: $(cat "$work/err")"
  # The settings name no game language: the game speaks English. Without
  # an audio device the engine says so on a line of its own instead.
  audio_error='^(SYSTEM ERROR: Failed to initialize the audio device\.|audio: .*; the game runs without sound)$'
  ! grep -q -E "$audio_error" "$work/err" || fail "the sound engine did not start: $(cat "$work/err")"
  # Every codec the data's sounds use is there (a missing decoder library
  # says "sound: ... sounds will not play").
  ! grep -q '^sound: .*will not play$' "$work/err" || fail "a codec failed: $(grep '^sound: ' "$work/err")"
  # SDL's disk driver writes every period the engine mixed to a file.
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" QEL_HEADLESS_FRAMES=60 "$exe" 2>"$work/err.disk"
  code=$?
  [ "$code" -eq 0 ] || fail "disk audio: exit code $code: $(cat "$work/err.disk")"
  ! grep -q -E "$audio_error" "$work/err.disk" || fail "disk audio: the sound engine did not start"
  [ "$(stat -c %s "$work/audio.raw" 2>/dev/null || echo 0)" -gt 0 ] || fail "disk audio: no period reached the device"
  # Past the caution the menus' system sounds play from the common set, then
  # the title's music and the first battle's round. The frames keep the
  # frame interval (QEL_PACED=1), as in play: unpaced, a busy machine ran the
  # frames faster or slower than the device played them. The audio marks
  # tell where in the device file each frame's sounds begin.
  rm -f "$work/audio.raw"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" QEL_PAD_SCRIPT="$root/tests/exe/sound.pad" \
    QEL_TEST_AUDIO_MARKS="$work/marks" QEL_TEST_BATTLE_LOG="$work/battle.log" \
    QEL_PACED=1 QEL_HEADLESS_FRAMES=12000 "$exe" 2>"$work/err.sound"
  code=$?
  [ "$code" -eq 0 ] || fail "sounds: exit code $code: $(cat "$work/err.sound")"
  grep -q '^scene 7 kxSceneAutoSaveCaution$' "$work/err.sound" || fail "sounds: the caution was never entered"
  grep -q '^scene 18 kxSceneBattleRoundEnd$' "$work/err.sound" || fail "sounds: the round never ended"
  # Runs of the left channel whose bins of `bin` samples each hold lo..hi
  # sign changes: "<ms> <Hz> <peak>" per run, over the first `limit` samples
  # of sound from device frame `from` on (0: all of it).
  runs() {
    od -An -f -v -w8 -j $((${5:-0} * 8)) "$work/audio.raw" | awk -v bin="$1" -v lo="$2" -v hi="$3" -v limit="$4" '
      { v = $1 + 0
        if (!s && v != 0) s = 1
        if (!s || (limit && n >= limit)) next
        if (v != 0) { g = v > 0 ? 1 : -1; if (p != 0 && g != p) c++; p = g }
        a = v < 0 ? -v : v; if (a > pk) pk = a
        if (++n % bin) next
        if (c >= lo && c <= hi) { run++; total += c; if (pk > rpk) rpk = pk }
        else { if (run) printf "%d %.1f %.3f\n", run * bin / 48, total * 24000 / (run * bin), rpk
               run = 0; total = 0; rpk = 0 }
        c = 0; pk = 0 }'
  }
  # The caution's decide tone, in the sound of the caution's frames and the
  # second after them, or the five seconds from their first (the audio marks
  # tell where in the device file they are: on a loaded machine the boot's
  # loads put the caution well past the first sound): 1 kHz (not the title's C6 at 1047 Hz) for most of its
  # 150 ms or longer, at a level that is heard (the effects' bus is at the
  # master volume, 0.3). On a loaded machine the frames run slower than the
  # device, and the presses' tones come out back to back, so a run may hold
  # more than one of them; a mixer that fell behind the device leaves gaps
  # of silence in a tone, so its runs count together.
  read -r caution_from caution_to < <(awk '$3 == 7 && from == "" { from = $2 }
    $3 != 7 && from != "" && to == "" { to = $2 } END { print from, to }' "$work/marks")
  [ -n "$caution_from" ] && [ -n "$caution_to" ] || fail "sounds: no audio marks of the caution's frames"
  caution_span=$((caution_to - caution_from + 48000))
  [ "$caution_span" -ge 240000 ] || caution_span=240000
  tone=$(runs 120 4 6 "$caution_span" "$caution_from" |
    awk '$2 >= 990 && $2 <= 1010 && $3 > 0.02 { ms += $1; seen = seen " " $0 }
      END { print ((ms >= 100) ? "yes" : ("no:" seen)) }')
  [ "$tone" = yes ] || fail "sounds: no 1 kHz decide tone reached the device past the caution" \
    "(its frames at device frames $caution_from to $caution_to; 1 kHz runs: ${tone#no:})"
  # Then the title's music: past the first five seconds of sound, at least
  # half a second heard (peak above 0.02 in each 100 ms), whose 100 ms
  # windows change their pitch (sign changes) and level as a melody over
  # drums does, not one held note.
  music=$(python3 - "$work/audio.raw" <<'PY'
import struct, sys
raw = open(sys.argv[1], 'rb').read()
left = struct.unpack('<%df' % (len(raw) // 4), raw[:len(raw) // 4 * 4])[0::2]
start = next((i for i, v in enumerate(left) if v != 0.0), len(left)) + 5 * 48000
windows = []
for at in range(start, len(left) - 4800, 4800):
    w = left[at:at + 4800]
    peak = max(abs(v) for v in w)
    signs = [v > 0 for v in w if v != 0.0]
    windows.append((peak, sum(a != b for a, b in zip(signs, signs[1:])), sum(v * v for v in w) / 4800))
heard = [w for w in windows if w[0] > 0.02]
crossings = sorted(w[1] for w in heard)
levels = sorted(w[2] for w in heard)
ok = len(heard) >= 5 and crossings[-1] > 1.3 * max(crossings[0], 1) and levels[-1] > 2 * levels[0]
print('yes' if ok else 'no: %d windows heard, crossings %s' % (len(heard), crossings[:3] + crossings[-3:]))
PY
)
  [ "$music" = yes ] || fail "sounds: the title's music never reached the device ($music)"
  # The title's music is no steady chord: its first 30 s, counted from its
  # first sound after the opening movie's entry, change their spectrum
  # from each second to the next.
  title=$(python3 "$root/tests/exe/diskaudio.py" title "$work/audio.raw" "$work/marks" 63)
  [ "$title" = yes ] || fail "sounds: the title's music ($title)"
  # The battle's hits are heard over its music.
  hits=$(python3 "$root/tests/exe/diskaudio.py" hits "$work/audio.raw" "$work/marks" "$work/battle.log")
  case $hits in "yes "*) ;; *) fail "sounds: the battle's hits ($hits)" ;; esac
  rm "$work/data/sound/PC/config.zos3conf"
  QEL_HEADLESS_FRAMES=30 "$exe" 2>"$work/err.nosound"
  code=$?
  [ "$code" -eq 0 ] || fail "no sound configuration: exit code $code: $(cat "$work/err.nosound")"
  # Without its configuration (the data, not the device) the notice comes.
  grep -q '^SYSTEM ERROR: Failed to initialize the audio device\.$' "$work/err.nosound" ||
    fail "no audio message without the configuration"
  ;;
startup_failure)
  # A start-up that waited for ever would end at the frame limit with 0.
  for variant in no_data removed truncated; do
    rm -rf "$work/data"
    case $variant in
    no_data) ;;
    removed)
      write_gamedata "$work" || fail "cannot write the data folder"
      rm "$work/data/launch/data.cpk"
      ;;
    truncated)
      write_gamedata "$work" || fail "cannot write the data folder"
      own_file "$work/data/launch/data.cpk" && truncate -s 100 "$work/data/launch/data.cpk"
      ;;
    esac
    QEL_HEADLESS_FRAMES=300 "$exe" 2>"$work/err"
    code=$?
    [ "$code" -eq 4 ] || fail "$variant: exit code $code, expected 4: $(cat "$work/err")"
    grep -q '^SYSTEM ERROR: Failed to load the file "data/.*"\.$' "$work/err" ||
      fail "$variant: no message naming the file: $(cat "$work/err")"
    if [ "$variant" = removed ]; then
      grep -q '^SYSTEM ERROR: Failed to load the file "data/launch/data\.cpk"\.$' "$work/err" ||
        fail "removed: the message does not name the missing launch pack: $(cat "$work/err")"
    fi
  done
  ;;
second_instance)
  write_gamedata "$work" || fail "cannot write the data folder"
  mkfifo "$work/ready" "$work/release"
  # The first instance writes one byte to fd 3 after its first frame and then
  # waits for one byte on fd 4.
  QEL_HEADLESS_FRAMES=5 QEL_HOLD_FDS=3,4 "$exe" 3>"$work/ready" 4<"$work/release" &
  first=$!
  exec 5<"$work/ready" 6>"$work/release"
  read -r -n 1 -u 5 _ || fail "the first instance never reached its first frame"
  QEL_HEADLESS_FRAMES=5 "$exe" 2>"$work/second.err"
  second=$?
  [ "$second" -eq 1 ] || fail "second instance exit code $second, expected 1"
  [ "$(cat "$work/second.err")" = "Another instance holds the lock file $work/DOVA:ApplicationLock." ] ||
    fail "second instance did not name the lock it found held: $(cat "$work/second.err")"
  kill -0 "$first" 2>/dev/null || fail "the first instance did not run on"
  # Another numbered instance is another player with a lock of its own.
  QEL_INSTANCE=2 QEL_HEADLESS_FRAMES=5 "$exe" 2>"$work/instance2.err"
  code=$?
  [ "$code" -eq 0 ] || fail "instance 2 exit code $code, expected 0: $(cat "$work/instance2.err")"
  printf x >&6
  exec 5<&- 6>&-
  wait "$first" || fail "first instance exit code $?"
  ;;
platform_failure)
  printf '[service]\navailable=0\n' >"$work/gameservice.ini"
  QEL_HEADLESS_FRAMES=5 "$exe" 2>"$work/err"
  code=$?
  [ "$code" -eq 2 ] || fail "exit code $code, expected 2"
  grep -q "SYSTEM ERROR: Could not initialize Steam." "$work/err" || fail "no message: $(cat "$work/err")"
  ;;
lock_failure)
  XDG_RUNTIME_DIR=$work/missing QEL_HEADLESS_FRAMES=5 "$exe" 2>"$work/err"
  code=$?
  [ "$code" -eq 5 ] || fail "exit code $code, expected 5"
  grep -q "^SYSTEM ERROR: The lock file $work/missing/DOVA:ApplicationLock cannot be opened: No such file or directory\.$" \
    "$work/err" || fail "no message: $(cat "$work/err")"
  ;;
window)
  [ -n "${DISPLAY:-}" ] || { echo "skipped: no display"; exit 77; }
  # A real window goes through SDL's X11 driver; the system GL libraries it
  # unloads at exit leave unattributable leak reports, so leaks are checked
  # by the headless case only.
  export SDL_VIDEODRIVER=x11 ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
  write_gamedata "$work" || fail "cannot write the data folder"
  # A window of the configured size, not the desktop's.
  printf '[screenSetting]\nwidth=640\nheight=360\nwindowed=1\n' >"$work/config.ini"
  mkfifo "$work/ready" "$work/release"
  QEL_HEADLESS_FRAMES=30 QEL_HOLD_FDS=3,4 "$exe" 3>"$work/ready" 4<"$work/release" &
  first=$!
  exec 5<"$work/ready" 6>"$work/release"
  read -r -n 1 -u 5 _ || fail "the game never reached its first frame"
  if command -v xwininfo >/dev/null; then
    xwininfo -root -tree | grep -q '"QEL"' || { printf x >&6; fail "no window titled QEL"; }
    size=$(xwininfo -name QEL | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
    [ "$size" = 640x360 ] || { printf x >&6; fail "the window is $size, not the configured 640x360"; }
  fi
  printf x >&6
  exec 5<&- 6>&-
  wait "$first" || fail "exit code $?"
  ;;
display_fallback)
  # No display and no driver asked for: SDL settles on its offscreen driver,
  # and the game says so on one line before it runs on without a window.
  # The GL libraries of that driver leave unattributable leak reports at
  # exit, as in the window case.
  write_gamedata "$work" || fail "cannot write the data folder"
  env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    QEL_HEADLESS_FRAMES=5 "$exe" 2>"$work/err"
  code=$?
  [ "$code" -eq 0 ] || fail "exit code $code: $(cat "$work/err")"
  [ "$(grep -c '^window: SDL_InitSubSystem(SDL_INIT_VIDEO): no display could be reached, SDL chose its offscreen driver; running without a visible window$' "$work/err")" -eq 1 ] ||
    fail "no single fallback line: $(cat "$work/err")"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
changed=$(gamedata_changed)
[ -z "$changed" ] || fail "a run wrote into the build's data folder through its links: $changed"
echo "ok: $case_name"
