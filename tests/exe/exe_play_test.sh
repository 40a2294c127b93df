#!/usr/bin/env bash
# Plays the game executable under test: scripted pads, the null device, and
# the quit signals.
# Usage: exe_play_test.sh <case> <path of qel> <path of qel_gamedata> [<build data folder>]
#                          [<path of qel_savedump>]
#   route            QEL_GPU=null and the pad script route.pad from the boot
#                    along the route: the headless lines match route.expect
#                    in their order and the exit code is 0; with qel_savedump
#                    the save the route wrote holds the main mode's first
#                    panel cleared, its first mission achieved, its
#                    introduction and rules seen and exactly the gold the
#                    route's "battle gold" and "mainmode" lines account for;
#                    the offline battle menu's tutorial page is among the
#                    texts the first visit draws and not among those of the
#                    second, after the free battle (QEL_TEST_TEXT_RECTS);
#                    and no pop-up window opens without a word in it from
#                    the first start to the online and offline versus and
#                    back (windows_route.pad, QEL_TEST_WINDOWS); every
#                    interface element its screens look up is in its file
#                    (QEL_TEST_UI_MISSES; so in mainmode and team_battle)
#   route_gl         the same route on GL (llvmpipe, a 640 x 360 screen, the
#                    build data folder's render files beside the generated
#                    ones) into the first battle's round: the same lines up
#                    to the round, exit 0, and the script's captured frames
#                    (QEL_TEST_FRAME_OUT): the one a second into the first
#                    battle, while its welcome tutorial is open, shows the
#                    window's frame, the page's panel, its picture and its
#                    yellow text; the one a second into the round shows the
#                    floor, both life bars and both fighters' colours
#                    (QEL_ROUTE_GL_FIGHTERS=0 leaves the colours out) and
#                    little near white in each fighter's screen box (the
#                    battle log's, QEL_TEST_BATTLE_LOG); one late in the
#                    round side 1's life bar in its crisis, ringed and still
#                    readable; then
#                    (route_gl.pad) the first battle won, the offline battle
#                    menu's free battle on the stage after the first
#                    battle's in the stage select: a second into its round
#                    the frame shows that stage's own arena (its textured
#                    ground, its lit sky, side 0's fighter with its shadow,
#                    the life bars) unlike the first battle's; its pause's
#                    command list shows its rows in their sections' colours
#                    in front of the pause's plate, and its battle options'
#                    volume bars stand inside their window; and
#                    tesseract reads from the others the words of their
#                    screens' lettering (lettering_ocr.py): the title's
#                    "QEL" and "Press any button", the round's "Final round"
#                    and "Fight" calls, the result window's banner and the
#                    winner's name with its battle-win line, the command
#                    list's move names and the battle options' title and
#                    rows. A screen whose words are missing
#                    fails the case and its frames are kept as PNG pictures
#                    in QEL_LETTERING_KEEP (the folder the case started in
#                    by default). In no captured frame do two drawn texts
#                    overlap or one lie off the screen (QEL_TEST_TEXT_RECTS)
#   options_back     QEL_GPU=null, options_back.pad to the options menu and
#                    a back out of it; three ups pressed 3, 60 or 200 frames
#                    later (while the menu closes, the game saves, the mode
#                    select loads and opens) all move the mode select's
#                    cursor: b then enters practice; and three ups while
#                    the gallery's dictionary closes move the gallery's
#                    cursor to the character viewer (dictionary_back.pad)
#   lettering_gl     one game on GL (as
#                    route_gl) with lettering.pad from the boot through the
#                    first battle, the mode select, the gallery's sound test
#                    (the guide's line in its bubble read, and no bar or
#                    mascot of the gallery's menu under it, by their
#                    colours), its character viewer (its list naming its
#                    fighter, a model's Controls window with its lines and
#                    their keys in it), dictionary (a word of the story in
#                    each of two categories) and shop (the model on sale
#                    with its price, the page keys on their window; the
#                    viewer's and the shop's texts neither overlapping nor
#                    faint, screen_text.py), the offline battle menu
#                    and the free battle's character and stage select and
#                    versus screen into its first round and its pause's
#                    command list and button settings (the key window's
#                    rows read in front of the pause's dark plate, at a
#                    contrast of 4.5 : 1): tesseract reads from the script's
#                    captured frames the words of their screens' lettering
#                    as route_gl does (the title, the round calls, the
#                    winner's banner and the result's rows of grades with
#                    each row's points, the
#                    eight mode select entries, the offline menu's, the
#                    stage select's title, the versus screen's name plates,
#                    the round timer's digits, the command list's moves and
#                    its inputs' buttons, each move's own after its
#                    directions, its legend's meanings, and no key icon's
#                    number, and the term list's terms, none of them a
#                    stand-in; the HUD's support portraits pictures), and no
#                    two drawn texts of a frame overlap (nor one lies off
#                    the screen: the player setting window's preview panel
#                    under it); the select's faces
#                    and its side 1 panel, and the versus screen's two
#                    sides, show the fighters' pictures (fighter_frames.py);
#                    QEL_LETTERING_SHOT=<file> also writes the mode select's
#                    frame there (README's docs/modeselect.png)
#   screens_gl       one game on GL (as route_gl) with screens_gl.pad over
#                    the screens a new player walks through (the title, the
#                    agreements, the mode select, the main mode board and
#                    its rewards list, the arcade menu, the sound test, the
#                    options and their menu keys, the customise menu and its
#                    taunts' character list, the offline battle menu and
#                    the character select with its player settings), their
#                    tutorials open and closed: on none of them do two drawn
#                    texts overlap (whatever their depths), a text's ink
#                    lie within a small contrast of the capture behind it or
#                    the guide's bubble or character stand over a text or a
#                    lettering picture (screen_text.py; QEL_TEST_TEXT_RECTS);
#                    the mode select's and the guide's characters are
#                    pictures of many colours, not flat boxes; then a
#                    second run from its save (screens_gl_more.pad) over
#                    online versus' player match, the session search and
#                    the session list as it opens on this machine alone,
#                    the gallery's shop, the main mode's panel window and
#                    its Missions window, and its battle's pause's button
#                    settings; on every screen of both runs no window is
#                    drawn under a dim layer, no text over another
#                    window's box, no selected row's text under a contrast
#                    of 4.5 : 1 on its highlight, no part with a texture
#                    of one flat colour larger than 40 x 20 and no mark (a
#                    part named as an icon) of 8 x 8 or more drawn as a
#                    flat box (the drawn parts, <capture>.parts), but for
#                    the faults of screens_known.txt; and no text of
#                    twelve characters or more is wider a character than
#                    0.85 of its height,
#                    and every key cap's label reads (10 units tall or
#                    more at a contrast of 4.5 : 1 on the cap's face)
#   arcade_gl        one game on GL with arcade.pad from the boot through
#                    the first battle into the arcade's first match, won:
#                    its result window letters the winner's own battle-win
#                    line (the drawn texts), and the reward window after it
#                    reads the rank the match earned (tesseract) beside a
#                    badge that is a picture, not a flat square
#   customise        a taunt line chosen on the customisation screen (GL)
#                    reads on its slot's row once backed out of and after the
#                    next start loads the save (customise_taunt.pad,
#                    customise_taunt_again.pad; the drawn texts); the line
#                    list's texts read at a contrast of 4.5 : 1 or more;
#                    the character list, the top menu (and the next
#                    fighter's, its six slot texts), the character list
#                    over it, the top menu backed out to, the reset question
#                    and the preview name their own keys, each key opening
#                    what it names; the preview shows none of the taunt
#                    screen under it nor the customise menu's title, its
#                    title stands clear of the placement's and its button
#                    panel of the control guide and key bar; the card list's details window holds
#                    its medal's lines, with nothing in front of it
#                    reaching out of it, and its grid's decide key reads
#                    "Buy"; the mode select's Customise line names what
#                    the mode's screens do and promises no colours; on no
#                    screen of either run is a mark (a part named as an
#                    icon: the slots' kind icons, the medals' marks) or a
#                    part a box of one flat colour (screen_text.py)
#   mirror_gl        one game on GL (as route_gl) with mirror.pad: a free
#                    battle of fighter 42 against itself, the round's
#                    second second captured with the battle log: the two
#                    sides' torsos wear clothes of two colours
#                    (mirror_frame.py)
#   options_gl       on GL: the first agreement page's key bar names its page
#                    keys and its next page's arrow is drawn; the options'
#                    licence window reads its licences on the screen
#                    (options_gl.pad; the drawn texts)
#   sound_gl         on GL (sound_gl.pad): the sound test's "Music" bar ends
#                    inside the screen; its music player's buttons, lock,
#                    repeat and playing marks are pictures, not flat boxes
#   cutscene         QEL_GPU=null and QEL_CUTSCENE=adv_test: the generated
#                    cutscene covers the title as it is first entered
#                    (scenes 91 to 94 after 97, then the title goes on)
#   roster           QEL_GPU=null and roster.pad: one game plays a free
#                    battle against the CPU with each fighter of the roster
#                    stages (picked in the character select, its own moves
#                    entered, a round judged, back to the character select
#                    through the battle end menu); the headless lines match
#                    roster.expect in their order, the fighters',
#                    special moves' and style actions' lines among them
#   computer         QEL_GPU=null and computer.pad: side 0 presses nothing in
#                    the first battle and in three free battles against the
#                    computer at its default level (the character select's
#                    default 42, the Stand fighter 10, the horseback
#                    fighter 88); in each battle's round the computer lands
#                    a blow within 600 frames of the round's start and wins
#                    (the battle log, QEL_TEST_BATTLE_LOG, and the round and
#                    battle lines); a right pressed while the first free
#                    battle's end menu fades out on "Character Select" and
#                    another as the select is entered both move side 0's
#                    cursor once the select opens (its later fighter is 9);
#                    two ups pressed while the last end menu fades out on
#                    "Quit" move the mode select's cursor to the main mode
#   same_game        QEL_GPU=null and mash.pad twice with one QEL_SEED, each
#                    run from a fresh data folder (its files linked)
#                    and save folder: the boot and the first battle, whose round side
#                    0 plays by mashing moves and attacks; both runs exit 0
#                    and print the same stdout and stderr and write the same
#                    battle log (QEL_TEST_BATTLE_LOG), byte for byte; then
#                    once on GL (the GL route's screen, the round's first
#                    ten seconds drawn) with the same round and battle lines
#                    and battle log and no sanitizer report
#   team_battle      QEL_GPU=null and team_battle.pad: a team battle (winner
#                    stays, player against the CPU, three fighters and three
#                    supports a side) with side 0 mashing, played bout after
#                    bout to the team battle's result scene (102)
#   tournament       QEL_GPU=null and tournament.pad: a one-player tournament,
#                    its bracket and the player's first match, mashing,
#                    played to its result and back to the bracket
#   training         QEL_GPU=null and training.pad: the training with the
#                    dummy's guard turned on and 2,000 frames of side 0's
#                    attacks: start then opens the pause (not the recording
#                    settings: no recording runs that the player did not ask
#                    for); its practice settings record the dummy (side 0's
#                    pad walks it and attacks, about 120 frames) and play
#                    the recording back in a loop (a captured frame well
#                    past the recording's end still plays it back; the
#                    battle log shows the dummy walk as far and strike the
#                    same attack in loop after loop); start
#                    ends the loop, the next opens the pause menu, and its
#                    "Quit" returns to the mode select, whose cursor a down
#                    pressed while the pause fades out moves to the
#                    customisation (its help among the drawn texts)
#   mainmode         QEL_GPU=null and mainmode.pad from a fresh save: the
#                    first battle, then the main mode's board, its first
#                    panel's battle won, back to the board, one step right
#                    and that panel's battle won: two "mainmode result"
#                    lines, each a won first clear (so of two panels), and
#                    with qel_savedump the save holds board 0's panels 0
#                    and 1 cleared
#   mainmode_gl      one game on GL (as route_gl) with mainmode_gl.pad from a
#                    fresh save into the main mode, its screens captured
#                    with the texts they drew (QEL_TEST_TEXT_RECTS) and the
#                    windows drawn open (QEL_TEST_WINDOWS), mainmode_frames.py:
#                    the board's introduction hides every letter of the
#                    board behind it, each panel of the board carries its
#                    words, the panel window shows both fighters' faces
#                    (pictures of many colours) and its black lines read
#                    on its own ground, the board's corners hold no flat
#                    square, the loaded battle's
#                    loading shows the key it waits for clear of its
#                    counter, and the Missions window stands on a ground
#                    that fills the screen
#   throw            QEL_GPU=null and throw.pad, with two seeds: the first
#                    battle passes without a press, then a free battle
#                    against the computer (one round of 30 seconds) in which
#                    side 0 walks up to the computer's fighter pressing the
#                    throw (two attack buttons) every tenth frame: the battle
#                    log (QEL_TEST_BATTLE_LOG) holds a frame with one side in
#                    its throw (action 127) and the other seized (action 18)
#                    and the seized side comes out of it with less life (in
#                    one battle at least), and in neither does a fighter
#                    stay seized; each round is judged and each run reaches
#                    the battle end menu with its "battle winner" line,
#                    whose "Battle Settings" goes back to the offline battle
#                    menu with its cursor moved to the team battle by a down
#                    pressed while the end menu fades out (the drawn texts)
#   crawl            QEL_GPU=null: crawl_first.pad through the first battle
#                    to the mode select, then from a copy of its save
#                    crawl.pad to the mode select and the menu crawl
#                    (QEL_TEST_CRAWL) of each of its first eight entries,
#                    one run each (QEL_TEST_CRAWL_ENTRY): every run
#                    ends its crawl, and the faults the reports name are
#                    exactly the lines of crawl_known.txt (each after its
#                    issue's tag): a new fault fails the case; a known one
#                    the run did not come to is named (the screens reached
#                    depend on the frames the files finish loading in), and
#                    a mended screen takes its lines out
#   soak             QEL_GPU=null, one game of free battles against the
#                    computer's default fighter at its lowest level, one
#                    round of 30 seconds each, in which side 0 presses drawn
#                    directions and face buttons (soak_pad.sh, the pad
#                    script's "random" from QEL_SEED), for a table of
#                    fighters of every kind, under the invariant watch: no
#                    "watch: " breach (each is printed with its fighter and
#                    the seed), exit 0, every fighter's round judged
#                    (tools/soak.sh plays the same over the whole roster and
#                    many seeds)
#   pad_script       unreadable and malformed pad scripts stop the start with
#                    exit code 6 and a message naming the file and the line
#   signal_hold      SIGTERM and SIGINT to an instance held at its first frame
#                    (QEL_HOLD_FDS): exit 0 within two seconds, and a second
#                    instance then gets the lock
#   signal_load      the same while the boot's files load
#   signal_route     the same at the furthest point of the route
#   signal_box       with a display: the same while the audio failure's notice
#                    box stands beside the running game (it closes with the
#                    game; the sound configuration is taken out of the data
#                    folder for it); skipped (77) without a display
# Every case runs in a fresh directory that is also the lock directory.
set -u
started_in=$PWD
case_name=$1
exe=$2
gamedata=${3:-}
build_data=${4:-}
savedump=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${QEL_TEST_TMP:-${TMPDIR:-/tmp}}/qel-play.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_RUNTIME_DIR=$work XDG_DATA_HOME=$work SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp
export QEL_SEED=20261231  # the same script plays the same game in every run
export QEL_GAMESERVICE_SETTINGS=$work/gameservice.ini
# Every battle a case plays runs under the invariant watch: a breach prints
# its "watch: " line and ends the game with exit code 7, which each case's
# exit code check fails on; a breach an open issue owns (watch_known.txt)
# is printed as known and fails nothing.
export QEL_TEST_WATCH=1 QEL_TEST_WATCH_KNOWN=$here/watch_known.txt
unset QEL_PAD_SCRIPT QEL_GPU QEL_HEADLESS_FRAMES QEL_HOLD_FDS
# The pad scripts decide with b: the player is in Japan, whose layout
# decides with the right face button (elsewhere the bottom one, a).
. "$here/game_settings.sh"
write_game_settings "$work/gameservice.ini" || exit 1

# The route: its pad script, what the run must report, its longest length
# in frames, and the line after which signal_route sends its signal. Each
# front-end step that lands extends route.pad and route.expect. The pad
# script's parts wait for the scenes they play in, and its last part ends
# the run ("quit") once it is back in the offline battle menu.
route_pad=$here/route.pad
route_expect=$here/route.expect
# On the null device the route plays the first battle, the free battle
# against the CPU to its end, the end menu's "Quit" and the way back to the
# offline battle menu; on GL, which draws every frame on the processor, it
# follows route.pad into the first battle's round (the expected lines up to
# route_gl_last, a line of route.expect), then takes route_gl.pad's
# shortest way to a free battle on a second stage (route_gl_more's lines)
# and ends a second into its round. The frame counts only stop a route that
# lost its way.
route_frames=30000
route_gl_frames=12000
route_gl_pad=$here/route_gl.pad
route_gl_more='^round 1 life [0-9.]+ [0-9.]+ result [23]$
^scene 10 kxSceneBattleEnd$
^scene 49 kxSceneModeSelect$
^scene 98 kxSceneOfflineBattleMenu$
^scene 21 kxSceneBattleSelectChar$
^scene 22 kxSceneBattleSelectStage$
^scene 13 kxSceneBattleLoading$
^scene 17 kxSceneBattleRoundBegin$
^scene 19 kxSceneBattleRoundMain$
^scene 15 kxSceneBattlePause$
^scene 31 kxSceneCommandList$
^scene 69 kxSceneOptionSettingBattle$'
# The lettering run (lettering.pad) ends at the free battle's term list,
# some 11,000 frames in on a loaded machine (its parts wait for the files
# by frames, and undrawn frames run many to a loading second); the limit
# only stops a run that lost its way.
lettering_gl_frames=16000
# The arcade run: the boot, the first battle and the arcade's first match
# to its reward window (some 8,500 frames).
arcade_gl_frames=14000
# The screens run (screens_gl.pad) ends at the character select's player
# settings, some 11,000 frames in.
screens_gl_frames=16000
# Its second run (screens_gl_more.pad), from the first run's save, ends at
# the main mode battle's button settings, some 5,500 frames in.
screens_gl_more_frames=9000
# The roster run: the opening (some 15,000 frames) and some 3,500 frames a
# stage (the screen's opening, the cursor's few steps straight to the
# fighter's face, the picks, a round and the end menu); the pads repeat by
# frames, so every run takes the same frames, and the limit only stops a
# run that lost its way.
roster_frames=250000
# The computer's run: the boot, four battles of one round each (some 12,000
# frames); a guard for the cursor's walks.
computer_frames=50000
# The throw run: the boot, the first battle and a free battle of one round
# (some 10,000 frames); the limit stops a run held in a round's end. No
# throw holds its fighter longer than its throw (a second), the battle
# log's frames counted.
throw_frames=20000
# The soak's fighters: plain (7, 16), Stand (10, 42), riders (4, 39, 88),
# the team (93), the companion (101), the boss (35) and the time-stop
# fighter (1); and its seed. 16 stands next to 1 on the face grid, where
# 1's support cursor comes to rest: back in the select, side 0's cursor is
# on 1 all the same, and the cursor's seek starts from there. 15 loses its
# glasses to the computer's hits and their effect is still falling at the
# knock-out: the character select after it (and 35's battle) must come
# with no effect of 15's battle left running.
soak_fighters='1 16 4 7 10 15 35 39 42 88 93 101'
soak_frames=100000
soak_seed=1
throw_longest_hold=120
# The main mode's run: the boot, the first battle and two panels' battles
# of one round each (some 9,000 frames); the limit stops a run held on
# the board.
mainmode_frames=20000
# Its run on GL: the boot, the first battle and the main mode's screens
# into its first panel's round (some 6,500 frames).
mainmode_gl_frames=12000
# The mirror duel on GL: the boot, the first battle and a free battle's
# round (some 5,800 frames, two of them drawn).
mirror_gl_frames=12000
route_gl_last='^scene 19 kxSceneBattleRoundMain$'
route_signal_after='^scene 19 kxSceneBattleRoundMain$'
# The GL route's screen: a quarter of the pixels of 1280 x 720, so that
# llvmpipe draws the frames faster; the layout scales with it.
route_gl_width=640
route_gl_height=360

# The files of the work folder a case names in keep_on_fail are copied, when
# it fails, into the folder the case started in as <case>.<file> (the test's
# build folder under ctest), so that a failed run can be read.
keep_on_fail=
fail() {
  echo "FAIL: $*" >&2
  local file
  for file in $keep_on_fail; do
    [ -f "$work/$file" ] && cp "$work/$file" "$started_in/$case_name.$file" && echo "kept $started_in/$case_name.$file" >&2
  done
  exit 1
}
# The build writes the generated folder once (QEL_GAMEDATA_CACHE); a case's
# folder links its files, which stands for a fresh run of the tool (used
# without it).
. "$here/gamedata_cache.sh"
now() { date +%s%N; }
# Milliseconds since a time of now().
since() { echo $((($(now) - $1) / 1000000)); }

write_data() { write_gamedata "$work" || fail "cannot write the data folder"; }

# A case's run on GL on the GL route's screen from a fresh data folder:
# the pad script given, at most the frames given, every captured frame at
# $work/frame.ppm, stderr at $work/err; the third argument names the run
# in its time line, the rest are the run's own test controls (NAME=value).
# Fails on a nonzero exit code.
play_gl_pad() {
  local pad=$1 frames=$2 what=$3 start code
  shift 3
  write_data
  link_render_files
  printf '[screenSetting]\nwidth=%d\nheight=%d\nwindowed=1\nshadowQuality=0\nmotionBlur=0\n' \
    "$route_gl_width" "$route_gl_height" >"$work/config.ini"
  start=$(now)
  ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 SDL_VIDEODRIVER=offscreen QEL_GPU=gl QEL_PAD_SCRIPT=$here/$pad \
    QEL_HEADLESS_FRAMES=$frames QEL_TEST_FRAME_OUT=$work/frame.ppm env "$@" "$exe" 2>"$work/err"
  code=$?
  echo "$what on gl: $(since "$start") ms (at most $frames frames)"
  [ "$code" -eq 0 ] || fail "exit code $code: $(tail -n 20 "$work/err")"
}


# The gold of the route, from its headless "battle gold <before> <after>
# grade <g>" and "mainmode result <r> grade <g> gold <before> <after>"
# lines: the new save's purse starts empty and each line starts from the
# purse the one before left. The first battle the title offers pays
# nothing; the main mode's battle pays only through its evaluation, which
# reports a won first clear with a new mission (2 | 0x08 | 0x80) and adds
# the grade's "ID_GP" gold (the generated row: 500, 400, 300, 200, 100 by
# grade), panel 1's clear gold (100), mission 32's (300) and the argument
# (the gold of the panel's second mission, 33, "land a throw", when the
# save has it achieved: whether the scripted presses throw depends on the
# frame the round starts in); the free battle's end pays its grade's
# "ID_GP" gold. Prints the last purse.
route_gold() {
  python3 - "$work/err" "$1" <<'EOF'
import re, sys
gp = [500, 400, 300, 200, 100]
missions = 400 + int(sys.argv[2])
purse, kinds, problems = 0, [], []
for line in open(sys.argv[1], errors='replace'):
    line = line.rstrip('\n')
    battle = re.fullmatch(r'battle gold (\d+) (\d+) grade (-?\d+)', line)
    mainmode = re.fullmatch(r'mainmode result (-?\d+) grade (-?\d+) gold (\d+) (\d+)', line)
    if battle:
        before, after, grade, paid = int(battle[1]), int(battle[2]), int(battle[3]), 0
        kinds.append('battle')
    elif mainmode:
        result, grade, before, after, paid = int(mainmode[1]), int(mainmode[2]), int(mainmode[3]), int(mainmode[4]), missions
        kinds.append('mainmode')
        if result != 2 | 0x08 | 0x80:
            problems.append('the evaluation gave %d, not 138 (2 | 0x08 | 0x80)' % result)
    else:
        continue
    if before != purse:
        problems.append('"%s" starts from %d, not the %d the route had' % (line, before, purse))
    if not 0 <= grade < len(gp):
        problems.append('"%s": no grade' % line)
    elif after != before + gp[grade] + paid:
        problems.append('"%s": %d paid, not %d' % (line, after - before, gp[grade] + paid))
    purse = after
if kinds != ['mainmode', 'battle']:
    problems.append('the payments were %s, not the main mode\'s evaluation then the free battle\'s end' % kinds)
if problems:
    sys.exit('; '.join(problems))
print(purse)
EOF
}

# What the route's automatic saves wrote (read back with qel_savedump, the
# fifth argument; skipped without it): a whole image whose main mode has
# board 1's first panel cleared, its first mission (record 32, won without
# losing a round) achieved, the main-mode introduction and rules tutorials
# seen, and the purse the route's gold lines end with.
check_route_save() {
  [ -n "$savedump" ] || return 0
  # The account's own save folder (the game service's default account).
  local save dump=$work/save.txt
  save=$(ls "$work"/qel/*/remote/MIRUQEL.S 2>/dev/null | head -n 1)
  [ -n "$save" ] || fail "the route wrote no save under $work/qel/<account>/remote"
  "$savedump" "$save" 0 0 >"$dump" 2>&1 || fail "the save read back: $(cat "$dump")"
  # A dump whose lines were not written (a full disk) fails, so that it is
  # never read as a save without them.
  if [ -c /dev/full ] && "$savedump" "$save" 0 0 >/dev/full 2>/dev/null; then
    fail "qel_savedump ended with 0 though its lines were not written"
  fi
  local line
  for line in 'checksum 1' 'cleared 0 0 1' 'tutorial 6 1' 'tutorial 7 1'; do
    grep -q -x -- "$line" "$dump" || fail "the save lacks \"$line\": $(tr '\n' ' ' <"$dump")"
  done
  grep -q -x -E 'mission 0 0 0 [4-9]' "$dump" || fail "mission slot 0 not achieved: $(grep '^mission' "$dump")"
  local second=0 purse gold
  grep -q -x -E 'mission 0 0 1 [4-9]' "$dump" && second=200
  purse=$(route_gold "$second" 2>&1) || fail "the route's gold: $purse"
  gold=$(sed -n 's/^gold //p' "$dump")
  [ "$gold" = "$purse" ] || fail "the save holds $gold gold, not the $purse the route's battles paid"
  echo "route save: $(grep -E '^(gold|cleared|mission 0 0 [01])' "$dump" | tr '\n' ' ')"
}

# A tutorial page seen once stays seen after the game ends: a new save
# (its own data home) sees the offline battle menu's page, backs out to the
# mode select and ends (tutorial_seen.pad); the save on disk holds the
# page's seen flag and the next start's menu shows no page
# (tutorial_seen_again.pad, its drawn texts); then practice's character
# select and the arcade menu are left the same way (tutorial_seen_practice.pad,
# tutorial_seen_arcade.pad).
check_tutorial_kept() {
  local home=$work/again page='Fight a friend or the computer, one duel or a whole tournament.'
  mkdir -p "$home" || fail "cannot make $home"
  XDG_DATA_HOME=$home QEL_GPU=null QEL_PAD_SCRIPT=$here/tutorial_seen.pad QEL_HEADLESS_FRAMES=8000 \
    "$exe" 2>"$work/seen.err" || fail "tutorial_seen.pad: exit code $?: $(tail -n 5 "$work/seen.err")"
  grep -q -x 'scene 98 kxSceneOfflineBattleMenu' "$work/seen.err" || fail "tutorial_seen.pad never reached the offline battle menu"
  if [ -n "$savedump" ]; then
    local save
    save=$(ls "$home"/qel/*/remote/MIRUQEL.S 2>/dev/null | head -n 1)
    [ -n "$save" ] || fail "tutorial_seen.pad wrote no save"
    "$savedump" "$save" 0 0 >"$work/seen.txt" 2>&1 || fail "the save read back: $(cat "$work/seen.txt")"
    grep -q -x 'tutorial 3 1' "$work/seen.txt" ||
      fail "backing out of the offline battle menu left its tutorial's seen flag unsaved: $(grep '^tutorial' "$work/seen.txt" | tr '\n' ' ')"
  fi
  XDG_DATA_HOME=$home QEL_GPU=null QEL_PAD_SCRIPT=$here/tutorial_seen_again.pad QEL_HEADLESS_FRAMES=4000 \
    QEL_TEST_FRAME_OUT=$work/again.ppm QEL_TEST_TEXT_RECTS=1 "$exe" 2>"$work/again.err" ||
    fail "tutorial_seen_again.pad: exit code $?: $(tail -n 5 "$work/again.err")"
  [ -f "$work/again.ppm.text" ] || fail "the next start never captured the offline battle menu: $(grep -E '^(scene|pad)' "$work/again.err" | tr '\n' ' ')"
  grep -q -F -- "Free Battle" "$work/again.ppm.text" || fail "the next start's offline battle menu shows no menu"
  # (the page's sentence may wrap over several drawn lines)
  if cut -d ' ' -f 7- "$work/again.ppm.text" | tr '\n' ' ' | grep -q -F -- "$page"; then
    fail "the offline battle menu's tutorial page came back on the next start"
  fi
  # Practice's character select, left straight back to the mode select,
  # keeps its tutorial's seen flag (12) too.
  if [ -n "$savedump" ]; then
    XDG_DATA_HOME=$home QEL_GPU=null QEL_PAD_SCRIPT=$here/tutorial_seen_practice.pad QEL_HEADLESS_FRAMES=4000 \
      "$exe" 2>"$work/practice.err" || fail "tutorial_seen_practice.pad: exit code $?: $(tail -n 5 "$work/practice.err")"
    grep -q -x 'scene 21 kxSceneBattleSelectChar' "$work/practice.err" || fail "tutorial_seen_practice.pad never reached the character select"
    "$savedump" "$(ls "$home"/qel/*/remote/MIRUQEL.S | head -n 1)" 0 0 >"$work/seen.txt" 2>&1 ||
      fail "the save read back: $(cat "$work/seen.txt")"
    grep -q -x 'tutorial 12 1' "$work/seen.txt" ||
      fail "backing out of practice's character select left its tutorial's seen flag unsaved"
    # The arcade menu, left the same way, keeps its tutorial's (4).
    XDG_DATA_HOME=$home QEL_GPU=null QEL_PAD_SCRIPT=$here/tutorial_seen_arcade.pad QEL_HEADLESS_FRAMES=4000 \
      "$exe" 2>"$work/arcade.err" || fail "tutorial_seen_arcade.pad: exit code $?: $(tail -n 5 "$work/arcade.err")"
    grep -q -x 'scene 108 kxSceneArcadeBattleMenu' "$work/arcade.err" || fail "tutorial_seen_arcade.pad never reached the arcade menu"
    "$savedump" "$(ls "$home"/qel/*/remote/MIRUQEL.S | head -n 1)" 0 0 >"$work/seen.txt" 2>&1 ||
      fail "the save read back: $(cat "$work/seen.txt")"
    grep -q -x 'tutorial 4 1' "$work/seen.txt" ||
      fail "backing out of the arcade menu left its tutorial's seen flag unsaved: $(grep '^tutorial' "$work/seen.txt" | tr '\n' ' ')"
  fi
  echo "tutorial kept: the next start's offline battle menu shows no tutorial page; practice's and the arcade's flags are saved"
}

# No window opens empty on a new player's way: a new save's first start,
# the first battle and its result, the mode select, the online versus and
# back, the offline versus and back (windows_route.pad, its own data home);
# every pop-up window and tutorial page drawn open (QEL_TEST_WINDOWS)
# holds a text with a word in it, among them the welcome page, the window
# before the first round, the one after the result and the two versus
# menus' tutorial pages.
check_windows_read() {
  local home=$work/windows
  mkdir -p "$home" || fail "cannot make $home"
  XDG_DATA_HOME=$home QEL_GPU=null QEL_PAD_SCRIPT=$here/windows_route.pad QEL_HEADLESS_FRAMES=9000 \
    QEL_TEST_WINDOWS=$work/windows.txt "$exe" 2>"$work/windows.err" ||
    fail "windows_route.pad: exit code $?: $(tail -n 5 "$work/windows.err")"
  grep -q -x 'screen 0' "$work/windows.err" || fail "windows_route.pad never reached the online versus"
  grep -q -x 'scene 98 kxSceneOfflineBattleMenu' "$work/windows.err" ||
    fail "windows_route.pad never reached the offline versus: $(grep -E '^(scene|screen|pad)' "$work/windows.err" | tail -n 5 | tr '\n' ' ')"
  python3 - "$work/windows.txt" <<'EOF'
import re, sys
lines = open(sys.argv[1]).read().splitlines()
empty = [l for l in lines if re.match(r'window .* words 0:', l)]
for l in lines: print(l)
if empty: sys.exit('windows opened without a word in them: %s' % '; '.join(empty))
for words in ('Welcome! Knock out your opponent to win the round.', 'Press confirm when you are ready to fight.',
              'Well fought! Every mode of the game is open to you now.', 'Play people online in casual or ranked matches.',
              'Fight a friend or the computer, one duel or a whole tournament.'):
    # A sentence may wrap over several of a window's drawn lines.
    if not any(words in l.replace(' | ', ' ') for l in lines): sys.exit('no window read "%s"' % words)
EOF
  [ $? -eq 0 ] || fail "a window on the way opened empty"
}

# The run's headless lines must hold the expected ones in their order (the
# third argument: the kinds of line compared, by their first word).
check_route_lines() {
  local err=$1 expect=$2 kinds=${3:-scene|round|battle|mainmode}
  local got=$work/route.lines skip=0
  grep -E "^($kinds) " "$err" >"$got"
  local n=0 pattern
  while IFS= read -r pattern; do
    case $pattern in '' | '#'*) continue ;; esac
    n=$((n + 1))
    local at
    at=$(tail -n +$((skip + 1)) "$got" | grep -n -m 1 -E -- "$pattern" | cut -d: -f1)
    [ -n "$at" ] || fail "line $n of $(basename "$expect") ($pattern) not reported in order; the run reported:
$(cat "$got")"
    skip=$((skip + at))
  done <"$expect"
}

# The render files of the build beside the generated data folder, as the
# build folder holds them for tools/run-game.sh.
link_render_files() {
  local root=${1:-$work}
  [ -n "$build_data" ] && [ -f "$build_data/sprite.eft" ] || fail "no build data folder with sprite.eft given"
  mkdir -p "$root/data/out" "$root/data/system"
  ln -sf "$build_data/sprite.eft" "$root/data/"
  ln -sf "$build_data"/out/*.fxo "$root/data/out/"
  ln -sf "$build_data"/system/*.nsh "$root/data/system/"
  [ -f "$build_data/error64x64.dds" ] && ln -sf "$build_data/error64x64.dds" "$root/data/"
  return 0
}

# The frame of the first battle's round (a binary PPM of the configured
# size), a second into the round before any press: the stage's floor (the
# band above the HUD's lower panels, green before anything else), the life
# bars' green (0x30D050) in both halves of the HUD's bar row, and the
# fighters' clothes colours (side 0 red 0xC8302C, side 1 yellow 0xD8B020,
# shaded by the light) each on its own half between the HUD's rows
# (QEL_ROUTE_GL_FIGHTERS=0 only reports the colours), at most 3 % near white
# texels in each fighter's screen box, a shadow under each, a textured floor
# and a blue sky.
# The second argument names the ground: "grass" (the first battle's arena:
# the floor band mostly green, its shadows sought on green texels) or "any"
# (another stage's: any texel of neither fighter's colour, not near white
# and not strongly coloured is ground).
# The third and fourth arguments name the battle log and the frame's
# capture number: the log's line for it gives each fighter's screen box
# (from its place and height through the battle's view), in which at most
# 3 % of the texels may be near white.
route_gl_fighters=${QEL_ROUTE_GL_FIGHTERS:-1}
check_round_frame() {
  PYTHONPATH="$here" python3 - "$1" "$route_gl_width" "$route_gl_height" "$route_gl_fighters" "$2" "$3" "$4" <<'EOF'
import sys
import routeframe
path, width, height, fighters = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == '1'
grass = sys.argv[5] == 'grass'
logged = routeframe.captured_fighters(sys.argv[6], int(sys.argv[7]))
pixels = routeframe.read(path, width, height)
at = routeframe.texel(pixels, width)
def red(r, g, b): return r >= 80 and g <= 0.7 * r and b <= 0.7 * r
def yellow(r, g, b): return r >= 80 and 0.8 * r <= g <= 1.2 * r and b <= 0.6 * g
def green(r, g, b): return g >= 80 and g >= 1.5 * r and g >= 1.5 * b
def floor(r, g, b): return g >= 60 and g >= r and g >= b
scale = width / 1280.0
# The floor: 480 to 600 down on the 1280 x 720 layout, across the screen.
n = lit = 0
for y in range(int(480 * scale), int(600 * scale)):
    for x in range(width):
        n += 1
        lit += floor(*at(x, y))
floor_share = lit / max(n, 1)
# The fighters between the HUD's bars and its lower panels (100 to 600
# down on the 1280 x 720 layout), each on its own half as the round starts.
reds = yellows = 0
for y in range(int(100 * scale), int(600 * scale)):
    for x in range(width):
        p = at(x, y)
        if x < width // 2:
            reds += red(*p)
        else:
            yellows += yellow(*p)
# Each half's bar row: 40 to 600 (side 0) and 680 to 1240 (side 1) across,
# 40 to 60 down, on the 1280 x 720 layout.
def bar(x0, x1):
    n = lit = 0
    for y in range(int(42 * scale), int(58 * scale) + 1):
        for x in range(int(x0 * scale), int(x1 * scale)):
            n += 1
            lit += green(*at(x, y))
    return lit / max(n, 1)
left, right = bar(60, 580), bar(700, 1220)
print('frame: floor %.0f%%; %d red texels on the left, %d yellow ones on the right; life bars %.0f%% and %.0f%% green'
      % (100 * floor_share, reds, yellows, 100 * left, 100 * right))
problems = []
if grass and floor_share < 0.6: problems.append('the floor is not drawn')
# Where a fighter's clothes colour shows (a few texels wider): the box
# under which its shadow is sought. The near white texels are counted in
# the battle log's box, which a body that glows white all over still has:
# no more than 3 % of it, so the glow leaves the body's shape and shading
# visible. The rows start below the HUD's support portraits (80 to 180 on
# the layout), pictures of fighters in their own clothes colours.
def box(test, x0, x1):
    xs, ys = [], []
    for y in range(int(190 * scale), int(600 * scale)):
        for x in range(x0, x1):
            if test(*at(x, y)):
                xs.append(x)
                ys.append(y)
    if len(xs) < 20: return None
    xs.sort()
    ys.sort()
    # The middle 96 % of the coloured texels, so that a stray one does not
    # stretch the box.
    k = len(xs) // 50
    return (max(xs[k] - 4, 0), max(ys[k] - 4, 0), min(xs[-1 - k] + 5, width), min(ys[-1 - k] + 5, height))
def white_share(b):
    n = white = 0
    for y in range(b[1], b[3]):
        for x in range(b[0], b[2]):
            n += 1
            white += min(at(x, y)) >= 250
    return white / max(n, 1)
# Each fighter's shadow: from the clothes' lower edge (the knees) down past
# the feet, a box's width either side of its middle, the ground holds dark
# texels (under half the ground's mean light beside it), where the same
# rows of ground 100 texels of a 1600 wide screen to its side hold few.
# Only ground texels count (green above red and at least blue: grass, its
# shade, the greenish grey stones), so neither the fighter's legs nor the
# stage's blue ring do.
def ground(x0, x1, y0, y1):
    out = []
    for y in range(max(y0, 0), min(y1, height)):
        for x in range(max(x0, 0), min(x1, width)):
            r, g, b = at(x, y)
            if grass:
                if g > r and g >= b: out.append((r + g + b) / 3)
            elif not red(r, g, b) and not yellow(r, g, b) and max(r, g, b) - min(r, g, b) < 90 and min(r, g, b) < 250:
                out.append((r + g + b) / 3)
    return out
def shadow_problem(name, b):
    cx, w, h = (b[0] + b[2]) // 2, b[2] - b[0], b[3] - b[1]
    y0, y1 = b[3], b[3] + h * 3 // 4
    side = 100 * width // 1600
    under = ground(cx - w, cx + w, y0, y1)
    beside = [ground(cx - 3 * w - side, cx - w - side, y0, y1), ground(cx + w + side, cx + 3 * w + side, y0, y1)]
    beside = [g for g in beside if len(g) > len(under) // 2]
    if not under or not beside: return '%s: no ground under or beside it' % name
    light = max(sum(g) / len(g) for g in beside)
    dark = lambda g: sum(v < light / 2 for v in g) / len(g)
    print('%s: %.1f%% of the ground under it dark, %s beside it' %
          (name, 100 * dark(under), ['%.1f%%' % (100 * dark(g)) for g in beside]))
    if dark(under) < 0.03 or dark(under) < 3 * max(dark(g) for g in beside):
        return '%s casts no shadow (%.1f%% of the ground under it dark)' % (name, 100 * dark(under))
    return None
# Each fighter's box as the battle log gives it (a frame older than the
# picture: a few texels wider), inside the frame.
for side in (0, 1):
    name, logged_box = 'side %d' % side, logged[side]['box']
    if logged_box is None:
        problems.append('%s is behind the camera' % name)
        continue
    b = (max(int((logged_box[0] - 8) * scale), 0), max(int((logged_box[1] - 8) * scale), 0),
         min(int((logged_box[2] + 8) * scale) + 1, width), min(int((logged_box[3] + 8) * scale) + 1, height))
    if b[0] >= b[2] or b[1] >= b[3]:
        problems.append('%s stands outside the frame: %s' % (name, logged_box))
        continue
    share = white_share(b)
    print('%s: logged box %s, %.1f%% near white' % (name, b, 100 * share))
    if share > 0.03: problems.append('%s glows: %.1f%% of its box is near white' % (name, 100 * share))
for name, test, x0, x1 in (('side 0', red, 0, width // 2), ('side 1', yellow, width // 2, width)):
    b = box(test, x0, x1)
    if b is None: continue
    print('%s: clothes box %s' % (name, b))
    problem = shadow_problem(name, b)
    if problem: problems.append(problem)
# The ground below the fighters is textured, not one colour: the spread of
# its luminance over the floor band.
lums = [sum(at(x, y)) / 3 for y in range(int(480 * scale), int(600 * scale)) for x in range(0, width, 2)]
mean = sum(lums) / len(lums)
spread = (sum((v - mean) ** 2 for v in lums) / len(lums)) ** 0.5
# The sky above the hills, between the HUD's corner panels: lit, and bluer
# than it is red.
sky = [at(x, y) for y in range(int(200 * scale), int(240 * scale)) for x in range(int(300 * scale), int(980 * scale), 2)]
sky_mean = [sum(p[k] for p in sky) / len(sky) for k in range(3)]
print('floor spread %.1f; sky %s' % (spread, ['%.0f' % v for v in sky_mean]))
if spread < 6: problems.append('the floor is one colour (luminance spread %.1f)' % spread)
# Another stage's sky may be a dusk's or stand behind its backdrop: only lit.
if sum(sky_mean) / 3 < 40 or (grass and sky_mean[2] <= sky_mean[0]):
    problems.append('the sky is black or not blue: %s' % sky_mean)
# A bar may still be filling, or already shortened by a first blow.
if left < 0.2: problems.append("side 0's life bar is not drawn")
if right < 0.2: problems.append("side 1's life bar is not drawn")
# The free battle's CPU fighter (the character select's pick) wears colours
# of its own: there side 0's box, glow and shadow stand for both.
if fighters:
    if reds < 80: problems.append('side 0 (red) is not on the left of the floor')
    if grass and yellows < 80: problems.append('side 1 (yellow) is not on the right of the floor')
if problems: sys.exit('; '.join(problems))
EOF
}

# Two rounds' frames on two stages: in the bands of the stage's sky and of
# its floor (200 to 240 and 480 to 600 down on the 1280 x 720 layout, the
# fighters and the HUD aside) most texels differ by more than 24 in some
# channel.
check_other_arena() {
  PYTHONPATH="$here" python3 - "$1" "$2" "$route_gl_width" "$route_gl_height" <<'EOF'
import sys
import routeframe
width, height = int(sys.argv[3]), int(sys.argv[4])
frames = []
for path in sys.argv[1:3]:
    frames.append(routeframe.read(path, width, height))
scale = width / 1280.0
n = apart = 0
for y0, y1 in ((200, 240), (480, 600)):
    for y in range(int(y0 * scale), int(y1 * scale)):
        for x in range(0, width, 2):
            i = (y * width + x) * 3
            n += 1
            apart += max(abs(frames[0][i + k] - frames[1][i + k]) for k in range(3)) > 24
print('the two stages: %.0f%% of the sky and floor texels apart' % (100.0 * apart / n))
if apart < 0.5 * n: sys.exit('only %.0f%% of the sky and floor texels differ' % (100.0 * apart / n))
EOF
}

# The command list's frame (the pause's command list over the free
# battle, the window of tools/content/commandlistbuilder.h): down a column
# right of the texts, the rows in their sections' colours as bright as
# they are drawn (the pause's dark plate stands behind the list, not over
# it): four special moves' rows (0xC04040), one basic move's (0x4080C0)
# and the two sections' yellow headings (0xE0C020).
check_command_list_frame() {
  PYTHONPATH="$here" python3 - "$1" "$route_gl_width" "$route_gl_height" <<'EOF'
import sys
import routeframe
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
pixels = routeframe.read(path, width, height)
scale = width / 1280.0
at = routeframe.layout_texel(pixels, width)
def near(p, rgb): return all(abs(a - b) <= 16 for a, b in zip(p, rgb))
runs = {}
for name, rgb in (('special', (0xC0, 0x40, 0x40)), ('basic', (0x40, 0x80, 0xC0)), ('heading', (0xE0, 0xC0, 0x20))):
    n, inside = 0, False
    for y in range(80, 640):
        hit = near(at(1000, y), rgb)
        n += hit and not inside
        inside = hit
    runs[name] = n
print('command list: %s' % runs)
want = {'special': 4, 'basic': 1, 'heading': 2}
if runs != want: sys.exit('row runs %s, expected %s' % (runs, want))
EOF
}

# The command list's inputs (the frame above): the inputs' lines of its
# first two special moves (18 below each row's centre, the rows 82 apart
# from 160) each show white direction arrows and then a button picture,
# each its own (the pad's X, blue 0x6EA0FF, for the first move's light
# attack; Y, yellow 0xFFD040, for the second's medium one): two moves, two
# inputs, each with its directions (every row read "R T", no direction,
# while the list gave all its moves one notation).
check_command_list_inputs() {
  PYTHONPATH="$here" python3 - "$1" "$route_gl_width" "$route_gl_height" <<'EOF'
import sys
import routeframe
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
at = routeframe.layout_texel(routeframe.read(path, width, height), width)
def near(p, rgb): return all(abs(a - b) <= 24 for a, b in zip(p, rgb))
# (The face buttons are dark discs with a ring and a letter in the
# button's colour, tools/content/icontablebuilder.cpp's xboxColours.)
buttons = {'X': (0x6E, 0xA0, 0xFF), 'Y': (0xFF, 0xD0, 0x40)}
problems, seen = [], []
for row, y in enumerate((178, 260)):
    first = None
    for x in range(165, 900):
        hit = [k for k, rgb in buttons.items() if near(at(x, y), rgb)]
        if hit:
            first = (x, hit[0])
            break
    if first is None:
        problems.append('row %d: no button picture in its input' % (row + 1))
        continue
    white = sum(1 for x in range(165, first[0]) for dy in range(-6, 7) if min(at(x, y + dy)) > 200)
    print('command list row %d: button %s at %d, %d arrow texels before it' % (row + 1, first[1], first[0], white))
    if white < 8: problems.append('row %d: no direction before its button' % (row + 1))
    seen.append(first[1])
if len(seen) == 2 and seen[0] == seen[1]: problems.append('the two moves show the same button %s' % seen[0])
if seen and seen[0] != 'X': problems.append('the first move\'s button is %s, not the light attack\'s X' % seen[0])
if problems: sys.exit('; '.join(problems))
EOF
}

# The gallery's character viewer and dictionary (the texts their frames
# drew, QEL_TEST_TEXT_RECTS): the viewer's list names the fighter in its
# window (left of x 560, below 160); the dictionary shows a word of the
# story in its list and the same word as its entry's title, and its next
# category another word.
check_gallery_words() {
  python3 - "$1" "$2" "$3" "$4" <<'EOF'
import sys
base, viewer, first, second = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
def texts(n):
    path = (base if n == 1 else '%s.%d' % (base, n)) + '.text'
    try:
        lines = open(path).read().splitlines()
    except OSError:
        sys.exit('capture %d: no drawn texts written' % n)
    out = []
    for line in lines:
        f = line.split(' ', 6)
        out.append((float(f[0]), float(f[1]), f[6] if len(f) > 6 else ''))
    return out
problems = []
names = [t for x, y, t in texts(viewer) if x < 560 and 160 < y < 620 and t.strip()]
print('character viewer list: %s' % names)
if 'Qel' not in names: problems.append('the character viewer\'s list does not name its fighter')
words = []
for n in (first, second):
    drawn = texts(n)
    listed = [t for x, y, t in drawn if x < 540 and 240 < y < 600 and t.strip() and t != 'Guide']
    titled = [t for x, y, t in drawn if 560 < x < 640 and 240 < y < 280]
    print('dictionary capture %d: list %s, title %s' % (n, listed, titled))
    if not listed or not titled or titled[0] not in listed:
        problems.append('capture %d: the dictionary shows no word' % n)
    words.append(titled[0] if titled else '')
if words[0] == words[1]: problems.append('the next category shows the same word "%s"' % words[0])
if problems: sys.exit('; '.join(problems))
EOF
}

# The gallery's model shown with its overlay (the texts the frame drew and
# its pixels, 1280 x 720 layout): the Controls window's title stands on the
# screen, its seven lines stand under it in the window at the right (not
# over the model in the middle), and left of each line its key caps show
# (texels apart from the window's colour, the commonest beside the line).
check_viewer_controls() {
  PYTHONPATH="$here" python3 - "$1" "$2" "$route_gl_width" "$route_gl_height" <<'EOF'
import sys
import routeframe
base, n, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
path = '%s.%d' % (base, n)
texts = routeframe.drawn_texts(path)
at = routeframe.layout_texel(routeframe.read(path, width, height), width)
problems = []
title = next((t for t in texts if t[4] == 'Controls'), None)
if title is None:
    sys.exit('capture %d: no Controls window' % n)
if title[1] < 0: problems.append('the Controls title is cut off by the top edge')
names = ['Turn the camera', 'Move the camera', 'Zoom', 'Change the pose', 'Change the colour', 'Reset the view',
         'Hide the guide']
for name in names:
    line = next((t for t in texts if t[4].endswith(name)), None)
    if line is None:
        problems.append('no line "%s"' % name)
        continue
    inside = line[0] > 700 and line[0] > title[0] - 120 and line[2] < 1280 and line[1] > title[3]
    strip = [at(x, y) for x in range(int(line[0]) - 48, int(line[0]) - 2)
             for y in range(int(line[1]) - 4, int(line[3]) + 4)]
    ground = max(set(strip), key=strip.count)
    caps = sum(1 for t in strip if sum(abs(a - b) for a, b in zip(t, ground)) > 40)
    print('controls line "%s" at %s, %d key texels before it' % (name, [round(v) for v in line[:4]], caps))
    if not inside: problems.append('"%s" stands outside the Controls window' % name)
    if caps < 16: problems.append('"%s" shows no key' % name)
if problems: sys.exit('capture %d: ' % n + '; '.join(problems))
EOF
}

# The gallery shop's models (the texts the frame drew and its pixels, 1280
# x 720 layout): the costume on sale stands in the list with its price,
# and the page title's two page keys stand on their window at its ends
# (bright texels of the caps about their nodes), none at the screen's
# corner.
check_shop_models() {
  PYTHONPATH="$here" python3 - "$1" "$2" "$route_gl_width" "$route_gl_height" <<'EOF'
import sys
import routeframe
base, n, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
path = '%s.%d' % (base, n)
texts = routeframe.drawn_texts(path)
at = routeframe.layout_texel(routeframe.read(path, width, height), width)
problems = []
listed = [t[4] for t in texts if t[0] < 800 and 140 < t[1] < 640]
print('shop models: %s' % listed)
if 'Qel (Training gear)' not in listed: problems.append('the model on sale is not listed')
if '800 G' not in listed: problems.append('the model\'s price is not listed')
def bright(x0, y0, x1, y1):
    return sum(1 for x in range(x0, x1, 2) for y in range(y0, y1, 2) if max(at(x, y)) > 120)
keys = [bright(x - 24, 62, x + 24, 98) for x in (430, 770)]
corner = bright(0, 0, 24, 24)
print('shop page keys: %s bright texels at their nodes, %d at the corner' % (keys, corner))
if min(keys) < 6: problems.append('a page key is not on the title window')
if corner > 0: problems.append('a key icon stands at the screen\'s corner')
if problems: sys.exit('capture %d: ' % n + '; '.join(problems))
EOF
}

# The battle HUD's support portraits (the free battle's "Fight" frame): the
# two boxes under the life bars (their middles on the 1280 x 720 layout)
# show a picture, the support's face, not a flat tile: at least a fifth of
# each box's texels stand apart from its commonest colour.
check_support_portraits() {
  PYTHONPATH="$here" python3 - "$1" "$route_gl_width" "$route_gl_height" <<'EOF'
import collections
import sys
import routeframe
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
at = routeframe.layout_texel(routeframe.read(path, width, height), width)
problems = []
for side, (x0, x1) in enumerate(((46, 116), (1164, 1234))):
    texels = [at(x, y) for x in range(x0, x1, 2) for y in range(144, 216, 2)]
    common = collections.Counter(t for t in texels).most_common(1)[0][0]
    apart = sum(1 for t in texels if max(abs(a - b) for a, b in zip(t, common)) > 40) / float(len(texels))
    print('support portrait of side %d: %.2f of its texels apart from %s' % (side, apart, common))
    if apart < 0.2: problems.append('side %d\'s support portrait is a flat tile' % side)
if problems: sys.exit('; '.join(problems))
EOF
}

# The battle options' frame: the three volume rows' bars (0x60F080) end
# inside the window, as wide as its title plate (0x304870).
check_options_frame() {
  PYTHONPATH="$here" python3 - "$1" "$route_gl_width" "$route_gl_height" <<'EOF'
import sys
import routeframe
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
pixels = routeframe.read(path, width, height)
at = routeframe.texel(pixels, width)
def near(p, rgb, d): return all(abs(a - b) <= d for a, b in zip(p, rgb))
texels = [(x, y) for y in range(height) for x in range(width)]
bar = [(x, y) for x, y in texels if near(at(x, y), (0x60, 0xF0, 0x80), 24)]
plate = [x for x, y in texels if near(at(x, y), (0x30, 0x48, 0x70), 10)]
rows = sorted({y for _, y in bar})
bands = sum(1 for i, y in enumerate(rows) if i == 0 or y != rows[i - 1] + 1)
if not bar or not plate: sys.exit('no volume bar or no title plate')
print('options: %d volume bars at x %d..%d, the window at x %d..%d' %
      (bands, min(x for x, _ in bar), max(x for x, _ in bar), min(plate), max(plate)))
if bands != 3: sys.exit('%d volume bars, expected 3' % bands)
if min(x for x, _ in bar) < min(plate) or max(x for x, _ in bar) > max(plate): sys.exit('a bar leaves the window')
EOF
}

# Side 1's life bar in a crisis (the first battle's round, side 1's life
# down to an eighth; the battle log's line for the capture, the second and
# third arguments, must report the crisis): the crisis colour rings the bar
# (the rows above and below it, 680 to 1240 across on the 1280 x 720
# layout), and inside it the life left is still read as a run of its own
# colour from the bar's right end, as long as the life's share of the bar
# (the full life from the round's first capture, the fourth argument);
# and nothing of the frame shows the error texture's magenta.
check_crisis_frame() {
  PYTHONPATH="$here" python3 - "$1" "$route_gl_width" "$route_gl_height" "$2" "$3" "$4" <<'EOF'
import sys
import routeframe
path, width, height, log = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
side = routeframe.captured_fighters(log, int(sys.argv[5]))[1]
full = routeframe.captured_fighters(log, int(sys.argv[6]))[1]['life']
pixels = routeframe.read(path, width, height)
at = routeframe.layout_texel(pixels, width)
if not side['crisis'] or not 0 < side['life'] < full:
    sys.exit('side 1 is not in a crisis at the capture (life %.0f of %.0f)' % (side['life'], full))
def crisis(r, g, b): return r >= 150 and g <= 0.75 * r
def ring_rows(y0, y1):
    return sum(1 for y in range(y0, y1) if sum(crisis(*at(x, y)) for x in range(690, 1231, 4)) >= 0.9 * len(range(690, 1231, 4)))
above, below = ring_rows(28, 40), ring_rows(60, 72)
# The bar's middle row from inside the ring's right side (at 1230, ten in
# from the bar's end) inwards: the life left's colour.
def apart(p, q): return sum(abs(a - b) for a, b in zip(p, q))
filled = at(1226, 50)
run = 10
for x in range(1230, 679, -2):
    if apart(at(x, 50), filled) > 60: break
    run += 2
empty = at(700, 50)
share = side['life'] / full
print('crisis: ring rows %d above, %d below; the life left %s runs %d of 560 (its share %.0f), the emptied part %s'
      % (above, below, filled, run, 560 * share, empty))
problems = []
if above < 2 or below < 2: problems.append('no crisis ring round the bar')
if apart(filled, empty) < 120: problems.append('the life left does not stand out from the emptied bar')
if abs(run - 560 * share) > 24: problems.append('the life left runs %d, not its %.0f' % (run, 560 * share))
# Nothing of the frame in the error texture's magenta (a picture that did
# not load, drawn over the battle in the crisis).
def error_colour(r, g, b): return r >= 200 and b >= 200 and g <= 60
magenta = sum(1 for y in range(0, 720, 2) for x in range(0, 1280, 2) if error_colour(*at(x, y)))
if magenta > 0: problems.append('%d sampled texels in the error texture\'s magenta' % magenta)
if problems: sys.exit('; '.join(problems))
EOF
}

# The offline battle menu's tutorial page on the route's first visit and
# not on its second, after the free battle and its auto save: of route.pad's
# captures (the null device writes no picture, only the drawn texts,
# QEL_TEST_TEXT_RECTS), some of 7 to 36 (the first visit's first 120
# frames) hold the page's text, 37 and 38 (the menu again, 100 and 150
# frames in) the menu's own texts and not the page's.
check_tutorial_seen() {
  python3 - "$1" <<'EOF'
import sys
base = sys.argv[1]
page = 'Fight a friend or the computer, one duel or a whole tournament.'
def texts(n):
    try:
        path = (base if n == 1 else '%s.%d' % (base, n)) + '.text'
        return [line.split(' ', 6)[6] for line in open(path).read().splitlines()]
    except OSError:
        sys.exit('capture %d: no drawn texts written' % n)
# A page's sentence may wrap over several drawn lines.
def reads(n): return page in ' '.join(texts(n))
first = [n for n in range(7, 37) if reads(n)]
print('offline battle menu: the tutorial page in captures %s of the first visit; the second visit draws %s'
      % (first, texts(38)))
if not first: sys.exit('the first visit never showed the tutorial page')
for n in (37, 38):
    if reads(n): sys.exit('the tutorial page came back on the second visit (capture %d)' % n)
    if 'Free Battle' not in texts(n): sys.exit('the second visit does not show the menu (capture %d)' % n)
EOF
}

# The texts each captured frame drew (QEL_TEST_TEXT_RECTS=1: "<frame>.text"
# beside the first argument's frames 1 to the second argument, a line per
# text: its rectangle on the 1280 x 720 layout, its depth, colour and
# glyphs): no two of one frame and one depth overlap by more than a unit
# each way. A text at another depth belongs to a window in front of or
# behind the other's (a tutorial's key help over the screen's own, say):
# which of them shows is the windows' order, not the layout. No text lies
# wholly off the screen.
check_text_overlaps() {
  python3 - "$1" "$2" <<'EOF'
import sys
base, count = sys.argv[1], int(sys.argv[2])
problems, texts = [], 0
for n in range(1, count + 1):
    path = (base if n == 1 else '%s.%d' % (base, n)) + '.text'
    try:
        lines = open(path).read().splitlines()
    except OSError:
        sys.exit('frame %d: no drawn texts written (%s)' % (n, path))
    rects = []
    for line in lines:
        f = line.split(' ', 6)
        rects.append((float(f[0]), float(f[1]), float(f[2]), float(f[3]), f[6] if len(f) > 6 else '', float(f[4])))
    texts += len(rects)
    # A text drawn wholly off the 1280 x 720 screen is one a layout lost.
    for r in rects:
        if r[2] < 0 or r[0] > 1280 or r[3] < 0 or r[1] > 720:
            problems.append('frame %d: "%s" %s off the screen' % (n, r[4], r[:4]))
    for i, a in enumerate(rects):
        for b in rects[i + 1:]:
            w, h = min(a[2], b[2]) - max(a[0], b[0]), min(a[3], b[3]) - max(a[1], b[1])
            if w > 1 and h > 1 and abs(a[5] - b[5]) < 0.25:
                problems.append('frame %d: "%s" %s over "%s" %s' % (n, a[4], a[:4], b[4], b[:4]))
print('drawn texts: %d in %d frames, %d overlapping or off the screen' % (texts, count, len(problems)))
if problems: sys.exit('; '.join(problems))
EOF
}

# The first battle's welcome tutorial, a second after the battle's match
# loop began: the frame's dark blue (0x1C2C5C) at its left edge, the page's
# slate (0x2A3450), the page's picture (0xF02828) under its centre and the
# text's yellow above it, on the 1280 x 720 layout with the window raised by
# 30.
check_tutorial_frame() {
  PYTHONPATH="$here" python3 - "$1" "$route_gl_width" "$route_gl_height" <<'EOF'
import sys
import routeframe
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
pixels = routeframe.read(path, width, height)
scale = width / 1280.0
at = routeframe.layout_texel(pixels, width)
def near(p, rgb): return all(abs(a - b) <= 12 for a, b in zip(p, rgb))
problems = []
for name, x, y, rgb in (('frame', 140, 330, (0x1C, 0x2C, 0x5C)), ('page', 1040, 130, (0x2A, 0x34, 0x50))):
    print('%s: %s' % (name, at(x, y)))
    if not near(at(x, y), rgb): problems.append('no %s at (%d, %d)' % (name, x, y))
# The page's picture (480 x 240 texels at two thirds, about the page's
# picture node): the round it tells of, its sky, its floor, the red
# fighter standing and the yellow one knocked out.
def like(p, rgb, d=40): return all(abs(a - b) <= d for a, b in zip(p, rgb))
seen = {'sky': 0, 'floor': 0, 'red fighter': 0, 'yellow fighter': 0}
for y in range(290, 450, 2):
    for x in range(480, 800, 2):
        p = at(x, y)
        seen['sky'] += p[2] >= 180 and p[2] > p[0] + 30
        seen['floor'] += p[1] >= 90 and p[1] > p[0] + 30 and p[1] > p[2] + 30
        seen['red fighter'] += like(p, (0xC8, 0x30, 0x2C))
        seen['yellow fighter'] += like(p, (0xD8, 0xB0, 0x20))
print('picture: %s' % seen)
for part, n in seen.items():
    if n < 10: problems.append('no %s in the welcome page\'s picture' % part)
yellow = 0
for y in range(160, 200):
    for x in range(200, 1080):
        r, g, b = at(x, y)
        yellow += r >= 160 and g >= 160 and b <= 100
print('text: %d yellow texels' % yellow)
if yellow < 20: problems.append('no yellow text on the page')
if problems: sys.exit('; '.join(problems))
EOF
}

# A binary PPM as a PNG picture.
# The sound test's frame (a 640 x 360 PPM) over the gallery's closed menu:
# neither the menu's bars (their blue, 0x2A3C70 and lit, where the first
# three bars stand left of the test's own) nor its mascot (its purple,
# 0x7A5AA0, in the mascot's box) shows through: at most 5 % of either box
# in its colour (some 80 % and 95 % while the menu stayed drawn under it).
check_gallery_gone_frame() {
  python3 - "$1" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
head, pix = data.split(b'\n', 1)
w, h = int(head.split()[1]), int(head.split()[2])
def share(x0, y0, x1, y1, test):
    n = hit = 0
    for y in range(y0 * h // 360, y1 * h // 360):
        for x in range(x0 * w // 640, x1 * w // 640):
            i = (y * w + x) * 3
            n += 1
            hit += test(pix[i], pix[i + 1], pix[i + 2])
    return hit / max(n, 1)
bars = share(115, 80, 195, 170, lambda r, g, b: b >= 70 and b >= r + 40)
mascot = share(425, 105, 545, 295, lambda r, g, b: r >= 60 and b >= g + 30 and r >= g + 20)
print('gallery under the sound test: bars %.3f, mascot %.3f of their boxes' % (bars, mascot))
sys.exit(0 if bars <= 0.05 and mascot <= 0.05 else 1)
EOF
}

# Does a captured frame of the offline battle menu show a thin white line
# across it (a row with a third of its width near white and brighter than
# the rows four above and four below)? Nothing of the menu draws one; the
# menu's bars and card may cover parts of it.
check_no_full_width_line() {
  python3 - "$1" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
head, pix = data.split(b'\n', 1)
w, h = int(head.split()[1]), int(head.split()[2])
def at(x, y):
    i = (y * w + x) * 3
    return pix[i:i + 3]
def standing(x, y):
    here = at(x, y)
    return min(here) >= 180 and sum(here) >= max(sum(at(x, y - 4)), sum(at(x, y + 4))) + 60
line = next((y for y in range(4, h - 4) if sum(standing(x, y) for x in range(w)) * 3 >= w), None)
print('offline menu: ' + ('a white line across the frame at y = %d' % line if line is not None else 'no line across'))
sys.exit(0 if line is None else 1)
EOF
}

write_png() {
  python3 - "$1" "$2" <<'EOF'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
head, pixels = data.split(b'\n', 1)
fields = head.split()
width, height = int(fields[1]), int(fields[2])
rows = b''.join(b'\x00' + pixels[y * width * 3:(y + 1) * width * 3] for y in range(height))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)
with open(sys.argv[2], 'wb') as out:
    out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
              chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))
EOF
}

# Has tesseract read the words of each screen of the case given from its
# captured frames (lettering_ocr.py; its screen table names the frames); a
# screen whose words are missing fails the case and keeps its frames as PNG
# pictures in QEL_LETTERING_KEEP (the folder the case started in by
# default). A second argument writes the case's mode select frame there.
check_lettering() {
  command -v tesseract >/dev/null || fail "no tesseract (tools/install-deps.sh installs tesseract-ocr)"
  local shot=${2:-}
  # A picture's path names it from the folder the case started in.
  [ -n "$shot" ] && [ "${shot#/}" = "$shot" ] && shot=$started_in/$shot
  python3 "$here/lettering_ocr.py" "$1" "$work/frame.ppm" "${QEL_LETTERING_KEEP:-$started_in}" "$work/err" "$shot" ||
    fail "the frames' lettering was not read: $(grep -E '^(scene|screen) ' "$work/err" | tr '\n' ' ')"
}

# The character select's and versus screen's captures of the lettering
# run (lettering.pad: the select's 18 and 19, the versus screen's 22 to
# 24) show the fighters as pictures: the select's faces shaded, not flat,
# and standing figures on its side 1 panel and on both sides of the versus
# screen (fighter_frames.py).
check_fighter_frames() {
  python3 "$here/fighter_frames.py" "$work/frame.ppm" 18,19 22,23,24 || fail "the fighters' pictures are not shown"
}

# The term list's header (its title, the page's category and number, the
# drawn texts of the capture) stands inside its window, whose top edge is
# at y 40 of the 1280 x 720 layout, in light letters on the window's dark
# blue.
check_term_list_header() {
  python3 - "$1" <<'EOF'
import sys
try:
    rows = [line.split(' ', 6) for line in open(sys.argv[1]).read().splitlines()]
except OSError:
    sys.exit('no drawn texts of the term list')
header = {r[6]: r for r in rows if len(r) == 7 and r[6] in ('Term list', 'Battle', '1/3')}
problems = []
for words in ('Term list', 'Battle', '1/3'):
    r = header.get(words)
    if r is None:
        problems.append('"%s" is not drawn' % words)
        continue
    y0, colour = float(r[1]), int(r[5], 16)
    light = min((colour >> 24) & 255, (colour >> 16) & 255, (colour >> 8) & 255)
    if y0 < 40:
        problems.append('"%s" starts at y %.1f, above the window\'s top edge (40)' % (words, y0))
    if light < 0xC0:
        problems.append('"%s" is lettered in %08x, dark on the dark window' % (words, colour))
print('term list header: %s' % ', '.join('%s at y %s in %s' % (w, r[1], r[5]) for w, r in header.items()))
if problems: sys.exit('; '.join(problems))
EOF
}

# The details windows and the basic controls page of the pause's lists
# (the drawn texts of lettering.pad's captures 30 to 33): each details
# window draws its entry's name and its whole text inside the screen and
# its window (x 140 to 1140 of the 1280 x 720 layout); the basic controls
# page names its controls, none of them a numbered stand-in, and no closed
# window's text stands over it.
check_details_windows() {
  python3 - "$1" <<'EOF'
import re
import sys
frame = sys.argv[1]
def texts(n):
    try:
        return [l.split(' ', 6) for l in open('%s.%d.text' % (frame, n)).read().splitlines()]
    except OSError:
        return None
problems = []
for n, name, text in ((30, 'Guard', 'Hold back to block a blow'), (31, 'Flash Fist', 'What the Flash Fist does.'),
                      (33, 'Heavy attack', 'A slow, strong blow that knocks the opponent back.')):
    rows = texts(n)
    if rows is None:
        problems.append('capture %d not written' % n)
        continue
    for words in (name, text):
        # The details window stands in front of its list (depth below -90);
        # a wrapped text is one drawn text without its line breaks.
        got = [r for r in rows if len(r) == 7 and float(r[4]) < -90 and
               r[6].replace(' ', '').startswith(words.replace(' ', ''))]
        if not got:
            problems.append('capture %d: the details window does not draw "%s"' % (n, words))
            continue
        x0, y0, x1, y1 = map(float, got[0][:4])
        if x0 < 140 or x1 > 1140 or y0 < 0 or y1 > 720:
            problems.append('capture %d: "%s" lies at %.0f,%.0f to %.0f,%.0f, outside its window' %
                            (n, words, x0, y0, x1, y1))
rows = texts(32)
if rows is None:
    problems.append('capture 32 not written')
else:
    drawn = [r[6] for r in rows if len(r) == 7]
    for words in ('Walk forward', 'Walk back', 'Jump', 'Crouch'):
        if words not in drawn:
            problems.append('the basic controls do not name "%s": %s' % (words, ' | '.join(drawn)))
    stand_ins = [t for t in drawn if re.fullmatch(r'Control [0-9]+', t)]
    if stand_ins:
        problems.append('the basic controls show stand-ins: %s' % ', '.join(stand_ins))
    # The command list's own help window, closed, draws nothing (its texts
    # stand at depths -100 to -150, above the key bar's row at y 640).
    closed = [r[6] for r in rows if len(r) == 7 and -160 < float(r[4]) <= -100 and float(r[1]) < 620]
    if closed:
        problems.append('a closed details window still draws %s' % ', '.join(closed))
print('details windows: %s' % ('; '.join(problems) if problems else 'all drawn'))
if problems:
    sys.exit('\n'.join(problems))
EOF
}

# The pause's button settings (lettering.pad's capture 34): the key
# window's texts read on the window, in front of the pause's dark plate
# (under the plate the light letters keep a third of their light): the
# brightest of each text's texels have a contrast of at least 4.5 : 1
# against its box's middle value and are light themselves.
check_key_window_contrast() {
  python3 - "$1" <<'EOF'
import sys
frame = sys.argv[1]
try:
    data = open(frame, 'rb').read()
    rows = [l.split(' ', 6) for l in open(frame + '.text').read().splitlines()]
except OSError:
    sys.exit('the button settings frame was not written')
head, pixels = data.split(b'\n', 1)
w, h = (int(v) for v in head.split()[1:3])
def lum(x, y):
    i = (y * w + x) * 3
    f = lambda c: c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (f(pixels[i + k] / 255.0) for k in range(3))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b
problems, seen = [], []
for r in rows:
    if len(r) < 7 or r[6] not in ('Controller 1', 'Light attack', 'Medium attack', 'Heavy attack'):
        continue
    x0, y0, x1, y1 = (float(v) for v in r[:4])
    box = sorted(lum(x, y) for y in range(int(y0 * h / 720), min(h, int(y1 * h / 720) + 1))
                 for x in range(int(x0 * w / 1280), min(w, int(x1 * w / 1280) + 1)))
    ink, ground = box[int(len(box) * 0.95)], box[len(box) // 2]
    ratio = (ink + 0.05) / (ground + 0.05)
    seen.append('%s %.1f:1' % (r[6], ratio))
    if ratio < 4.5 or ink < 0.4:
        problems.append('"%s" reads at %.1f : 1, its letters at %.2f of white' % (r[6], ratio, ink))
if len(seen) < 4:
    problems.append('the key window does not draw its rows: %s' % ' | '.join(t[6] for t in rows if len(t) == 7))
print('button settings: %s' % ', '.join(seen))
if problems:
    sys.exit('; '.join(problems))
EOF
}

run_route() {
  local device=$1 frames=$route_frames expect=$route_expect pad=$route_pad
  write_data
  local frame_out= video=$SDL_VIDEODRIVER leaks=${ASAN_OPTIONS:-} battle_log= text_rects=
  if [ "$device" = gl ]; then
    # SDL's offscreen driver makes the GL context (the dummy one has none);
    # the system GL libraries it unloads at exit leave unattributable leak
    # reports (see exe_test.sh's window case).
    video=offscreen
    leaks=${ASAN_OPTIONS:-}:detect_leaks=0
    frames=$route_gl_frames
    expect=$work/route_gl.expect
    pad=$route_gl_pad
    awk -v last="$route_gl_last" '{ print } $0 == last { exit }' "$route_expect" >"$expect"
    echo "$route_gl_more" >>"$expect"
    link_render_files
    # A window of the screen's size (not the desktop's), no shadows and no
    # motion blur.
    printf '[screenSetting]\nwidth=%d\nheight=%d\nwindowed=1\nshadowQuality=0\nmotionBlur=0\n' \
      "$route_gl_width" "$route_gl_height" >"$work/config.ini"
    frame_out=$work/frame.ppm
    # The battles' fighters on the screen at each capture, and the texts
    # each captured frame drew.
    battle_log=$work/battle.log
    text_rects=1
  else
    # The null device writes no picture, but the texts each captured frame
    # drew (route.pad's offline battle menu, first and again).
    frame_out=$work/frame.ppm
    text_rects=1
  fi
  local start
  start=$(now)
  ASAN_OPTIONS=$leaks SDL_VIDEODRIVER=$video QEL_GPU=$device QEL_PAD_SCRIPT=$pad QEL_HEADLESS_FRAMES=$frames \
    QEL_TEST_FRAME_OUT=$frame_out QEL_TEST_BATTLE_LOG=$battle_log QEL_TEST_TEXT_RECTS=$text_rects \
    QEL_TEST_UI_MISSES=$work/ui_misses "$exe" 2>"$work/err"
  local code=$?
  echo "route on $device: $(since "$start") ms (at most $frames frames)"
  [ "$code" -eq 0 ] || fail "exit code $code: $(cat "$work/err")"
  check_route_lines "$work/err" "$expect"
  if [ "$device" = null ]; then
    check_ui_misses "$work/ui_misses"
    check_tutorial_seen "$frame_out" || fail "the offline battle menu's tutorial came back"
    return
  fi
  if [ -n "$frame_out" ]; then
    # The captures in the order of route_gl.pad's lines: the title's two,
    # the welcome tutorial's (3), the first battle's round and fight calls,
    # the round's (6), side 1's crisis (7), its result window (8, read by
    # lettering_ocr.py), the free battle's round on the second stage (9),
    # its pause's command list (10) and battle options (11), both read by
    # lettering_ocr.py too. In none of them do two texts overlap.
    [ -s "$frame_out.3" ] && [ -s "$frame_out.6" ] && [ -s "$frame_out.7" ] && [ -s "$frame_out.9" ] &&
      [ -s "$frame_out.10" ] && [ -s "$frame_out.11" ] || fail "no frames written: $(grep QEL_TEST_FRAME_OUT "$work/err")"
    check_tutorial_frame "$frame_out.3" || fail "the first battle's frame does not show the welcome tutorial"
    check_round_frame "$frame_out.6" grass "$battle_log" 6 || fail "the round's frame does not show the battle"
    check_crisis_frame "$frame_out.7" "$battle_log" 7 6 || fail "side 1's life bar in its crisis is not readable"
    check_round_frame "$frame_out.9" any "$battle_log" 9 || fail "the free battle's frame does not show the battle"
    check_other_arena "$frame_out.6" "$frame_out.9" || fail "the free battle's stage looks like the first battle's"
    check_command_list_frame "$frame_out.10" || fail "the command list's frame does not show its rows"
    check_options_frame "$frame_out.11" || fail "the battle options' volume bars do not stand in their window"
    check_text_overlaps "$frame_out" 11 || fail "texts of a captured frame overlap or lie off the screen"
    # QEL_ROUTE_GL_SCREENSHOT=<file.png> keeps the round's frame as a PNG
    # picture (the README's screenshot, docs/battle.png).
    if [ -n "${QEL_ROUTE_GL_SCREENSHOT:-}" ]; then
      write_png "$frame_out.6" "$QEL_ROUTE_GL_SCREENSHOT" || fail "cannot write $QEL_ROUTE_GL_SCREENSHOT"
    fi
    check_lettering route_gl
  fi
}

# The interface elements a run's screens looked up and did not find
# (QEL_TEST_UI_MISSES): each is a part never drawn, because the generated
# file lacks it, the screen names it wrongly or looks it up in a file it
# did not load. Every one fails the case but those an open issue owns
# (ui_misses_known.txt), which are printed as known.
check_ui_misses() {
  local list=$1 line key tag new=
  [ -f "$list" ] || fail "the run wrote no list of interface lookups ($list)"
  while IFS= read -r line; do
    # "miss <file> <type> "<name>" <loaded|unloaded> ...": the key is the
    # file, type and name.
    key=$(echo "$line" | sed -E 's/^miss (.*) (loaded|unloaded) [0-9]+ first .*$/\1/')
    tag=$(grep -v '^#' "$here/ui_misses_known.txt" | awk -v k="$key" '{ t = $1; $1 = ""; sub(/^ /, ""); if ($0 == k) print t }')
    if [ -n "$tag" ]; then
      echo "$line (known, $tag)"
    else
      new="$new$line
"
    fi
  done <"$list"
  [ -z "$new" ] || fail "interface elements looked up and not found (QEL_TEST_UI_MISSES):
$new"
}

# Sends the signal to a running instance, checks that it ends with 0 within
# two seconds and that a second instance then gets the lock.
signal_and_check() {
  local pid=$1 signal=$2 what=$3
  local start
  start=$(now)
  kill -s "$signal" "$pid" || fail "$what: no instance to signal"
  wait "$pid"
  local code=$? took
  took=$(since "$start")
  [ "$code" -eq 0 ] || fail "$what: exit code $code after SIG$signal: $(cat "$work/err" 2>/dev/null)"
  # A loaded machine stretches the sanitized exit (freeing, the leak check);
  # the game left running would play on for minutes.
  [ "$took" -le 10000 ] || fail "$what: SIG$signal took $took ms"
  echo "$what: SIG$signal ended the game in $took ms"
  QEL_GPU=null QEL_HEADLESS_FRAMES=5 "$exe" 2>"$work/second.err"
  code=$?
  [ "$code" -eq 0 ] || fail "$what: the next instance exit code $code (1: the lock was not released)"
}

# Starts the game with its stderr through a fifo, reads lines until one
# matches, then keeps copying the rest to $work/err. Sets game_pid.
start_until_line() {
  local pattern=$1
  shift
  rm -f "$work/errfifo"
  mkfifo "$work/errfifo"
  "$@" 2>"$work/errfifo" &
  game_pid=$!
  exec 7<"$work/errfifo"
  : >"$work/err"
  local line found=0
  while IFS= read -r line <&7; do
    echo "$line" >>"$work/err"
    if echo "$line" | grep -q -E -- "$pattern"; then
      found=1
      break
    fi
  done
  cat <&7 >>"$work/err" &
  exec 7<&-
  [ "$found" -eq 1 ] || fail "the game ended before \"$pattern\": $(cat "$work/err")"
}

case $case_name in
route)
  run_route null
  check_route_save
  check_tutorial_kept
  check_windows_read
  ;;
route_gl)
  run_route gl
  ;;
options_back)
  # Presses are never lost to a screen change: three ups pressed while the
  # options menu closes (3 frames after the back-out), while the game saves
  # and the mode select loads (60), and while it opens (200) all move its
  # cursor, so b enters practice (its battle root, then the character
  # select) and not the gallery, customisation or Options again.
  write_data
  for at in 3 60 200; do
    pad=$work/options_back.$at.pad
    { cat "$here/options_back.pad"
      for k in 0 3 6; do printf '%d 0 up\n%d 0 -\n' $((100 + at + k)) $((101 + at + k)); done
      printf '%d 0 b\n%d 0 -\n%d quit\n' $((100 + at + 500)) $((102 + at + 500)) $((100 + at + 800)); } >"$pad"
    # A new save each time: the first start's route.
    mkdir -p "$work/home.$at" || fail "cannot make $work/home.$at"
    start=$(now)
    XDG_DATA_HOME=$work/home.$at QEL_GPU=null QEL_PAD_SCRIPT=$pad QEL_HEADLESS_FRAMES=12000 "$exe" 2>"$work/err"
    code=$?
    echo "options_back $at: $(since "$start") ms"
    [ "$code" -eq 0 ] || fail "ups $at frames after the back-out: exit code $code: $(tail -n 20 "$work/err")"
    after=$(sed -n '/^scene 68 /,$p' "$work/err" | grep -E '^scene (16|21|34|39|64) ' | head -n 1)
    [ "$after" = "scene 16 kxSceneBattleRoot" ] ||
      fail "ups $at frames after the back-out from the options: b entered \"${after:-nothing}\", not practice: a press was lost"
  done
  # The same while a screen leaves: the dictionary's (dictionary_back.pad).
  mkdir -p "$work/home.dictionary" || fail "cannot make $work/home.dictionary"
  start=$(now)
  XDG_DATA_HOME=$work/home.dictionary QEL_GPU=null QEL_PAD_SCRIPT=$here/dictionary_back.pad QEL_HEADLESS_FRAMES=16000 \
    "$exe" 2>"$work/err"
  code=$?
  echo "options_back dictionary: $(since "$start") ms"
  [ "$code" -eq 0 ] || fail "the dictionary's exit: exit code $code: $(tail -n 20 "$work/err")"
  after=$(sed -n '/^scene 41 /,$p' "$work/err" | grep -E '^scene (4[0-4]) ' | sed -n 2p)
  [ "$after" = "scene 40 kxSceneGalleryCharViewer" ] ||
    fail "ups while the dictionary closed: b entered \"${after:-nothing}\", not the character viewer: a press was lost"
  ;;
roster)
  write_data
  start=$(now)
  QEL_GPU=null QEL_PAD_SCRIPT=$here/roster.pad QEL_HEADLESS_FRAMES=$roster_frames "$exe" 2>"$work/err"
  code=$?
  echo "roster: $(since "$start") ms (at most $roster_frames frames)"
  [ "$code" -eq 0 ] || fail "exit code $code: $(cat "$work/err")"
  check_route_lines "$work/err" "$here/roster.expect" 'scene|round|battle|fighter|spm|style'
  # Every battle is one round, as the opening set the rules: a second round
  # means the rules window missed its presses, and the run plays each stage
  # up to three times as long.
  extra=$(grep -m 1 -E '^round [2-9] ' "$work/err")
  [ -z "$extra" ] || fail "a battle went on past its one round (\"$extra\"): the opening's rules did not take"
  grep -E '^(fighter|spm) ' "$work/err"
  ;;
computer)
  keep_on_fail='err battle.log'
  write_data
  start=$(now)
  QEL_GPU=null QEL_PAD_SCRIPT=$here/computer.pad QEL_HEADLESS_FRAMES=$computer_frames \
    QEL_TEST_BATTLE_LOG=$work/battle.log "$exe" 2>"$work/err"
  code=$?
  echo "computer: $(since "$start") ms (at most $computer_frames frames)"
  [ "$code" -eq 0 ] || fail "exit code $code: $(tail -n 20 "$work/err")"
  grep -E '^(fighter|round|battle) ' "$work/err"
  python3 "$here/computer_hits.py" "$work/battle.log" "$work/err" 600 7 42 10 88 ||
    fail "the computer did not win; the game's last lines: $(grep -E '^(scene |pad: )' "$work/err" | tail -n 6 | tr '\n' ';')"
  # The two ups pressed while the last end menu faded out on "Quit" moved
  # the mode select's cursor from the offline battle menu to the main mode.
  after=$(tac "$work/err" | sed '/^scene 11 /q' | grep -E '^scene (82|98) ' | tail -n 1)
  [ "$after" = "scene 82 kxSceneMainModeRoot" ] ||
    fail "back from the last battle's \"Quit\", b entered \"${after:-nothing}\", not the main mode: an up pressed on the way back was lost"
  # The two rights pressed on the way back from the first free battle (while
  # the battle end menu fades out and while the character select loads and
  # opens) both move side 0's cursor: a press lost to the screen change
  # leaves it on 3 or 17.
  picks=$(grep -E '^fighter side 0 ' "$work/err" | cut -d' ' -f5 | tr '\n' ' ')
  [ "$picks" = "17 17 9 9 " ] ||
    fail "side 0's fighters were \"$picks\", not \"17 17 9 9 \": a press on the way back to the character select was lost"
  ;;
same_game)
  write_gamedata "$work/data" || fail "cannot write the data folder"
  # mash.pad quits a second after the battle's end; the frame count only
  # stops a run that lost its way. The files load on their own threads
  # while the frames go on, so a loaded machine (and GL more than the null
  # device) takes more frames to the round: a count cut to the idle
  # machine's run cut a loaded run before its round was judged.
  same_game_frames=20000
  for run in 1 2; do
    # The same folder each time: a path in a message is the same path.
    rm -rf "$work/run" && cp -al "$work/data" "$work/run" || fail "cannot link the data folder"
    write_game_settings "$work/gameservice.ini" || fail "cannot write the settings"
    (cd "$work/run" && XDG_DATA_HOME=$work/run QEL_GPU=null QEL_PAD_SCRIPT=$here/mash.pad QEL_HEADLESS_FRAMES=$same_game_frames \
      QEL_TEST_BATTLE_LOG=$work/log.$run "$exe" >"$work/out.$run" 2>"$work/err.$run")
    code=$?
    [ "$code" -eq 0 ] || fail "run $run: exit code $code: $(cat "$work/err.$run")"
  done
  grep -q '^round 1 life ' "$work/err.1" || fail "no round was judged: $(cat "$work/err.1")"
  grep -q '^battle winner ' "$work/err.1" || fail "the battle did not end: $(cat "$work/err.1")"
  cmp "$work/out.1" "$work/out.2" || fail "the two runs' stdout differ: $(diff "$work/out.1" "$work/out.2" | head -20)"
  cmp "$work/err.1" "$work/err.2" || fail "the two runs' stderr differ: $(diff "$work/err.1" "$work/err.2" | head -20)"
  [ "$(grep -c '^offline ' "$work/log.1")" -ge 600 ] || fail "the battle log holds fewer than 600 frames"
  cmp "$work/log.1" "$work/log.2" || fail "the two runs' battle logs differ: $(diff "$work/log.1" "$work/log.2" | head -5)"
  grep -E '^(round|battle) ' "$work/err.1"
  # A third run on GL (llvmpipe, the GL route's screen) plays the same
  # battle: its round and battle lines are the null device's. The render
  # path runs under the sanitizers through the round's first ten seconds
  # of mashing, the frames mash.pad draws.
  rm -rf "$work/run" && cp -al "$work/data" "$work/run" || fail "cannot link the data folder"
  link_render_files "$work/run"
  printf '[screenSetting]\nwidth=%d\nheight=%d\nwindowed=1\nshadowQuality=0\nmotionBlur=0\n' \
    "$route_gl_width" "$route_gl_height" >"$work/run/config.ini"
  (cd "$work/run" && ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 SDL_VIDEODRIVER=offscreen XDG_DATA_HOME=$work/run \
    QEL_GPU=gl QEL_PAD_SCRIPT=$here/mash.pad QEL_HEADLESS_FRAMES=$same_game_frames QEL_TEST_BATTLE_LOG=$work/log.gl "$exe" \
    >"$work/out.gl" 2>"$work/err.gl")
  code=$?
  [ "$code" -eq 0 ] || fail "the GL run: exit code $code: $(tail -n 20 "$work/err.gl")"
  diff <(grep -E '^(round|battle) ' "$work/err.1") <(grep -E '^(round|battle) ' "$work/err.gl") >"$work/gl.diff" ||
    fail "the GL run's round lines differ from the null device's: $(head -20 "$work/gl.diff")"
  cmp "$work/log.1" "$work/log.gl" || fail "the GL run's battle log differs: $(diff "$work/log.1" "$work/log.gl" | head -5)"
  ;;
lettering_gl)
  play_gl_pad lettering.pad $lettering_gl_frames "lettering" QEL_TEST_TEXT_RECTS=1
  check_lettering lettering_gl "${QEL_LETTERING_SHOT:-}"
  check_gallery_gone_frame "$work/frame.ppm.8" || fail "the gallery menu is drawn under the sound test"
  check_gallery_words "$work/frame.ppm" 9 11 12 || fail "the gallery's lists show no words"
  check_viewer_controls "$work/frame.ppm" 10 || fail "the character viewer's controls do not stand in their window"
  check_shop_models "$work/frame.ppm" 13 || fail "the gallery shop's models or its page keys are not shown"
  # The viewer's model, the shop's models and the stage select: no text
  # over another, none faint on what lies behind it, no stand-in part.
  python3 "$here/screen_text.py" "$work/frame.ppm" 10=character-viewer 13=shop-models 20=stage-select 21=stage-select ||
    fail "texts of the gallery's viewer, shop or stage select overlap or are too faint, or a part is a stand-in"
  check_fighter_frames
  check_no_full_width_line "$work/frame.ppm.14" || fail "a line is drawn across the offline battle menu"
  check_support_portraits "$work/frame.ppm.26" || fail "the battle HUD's support portraits are flat tiles"
  check_command_list_inputs "$work/frame.ppm.27" || fail "the command list does not show each move's own input"
  check_term_list_header "$work/frame.ppm.29.text" || fail "the term list's header does not read on its window"
  check_details_windows "$work/frame.ppm" || fail "a details window or the basic controls page does not show its text"
  check_key_window_contrast "$work/frame.ppm.34" || fail "the button settings' key window is drawn under the pause's dark plate"
  # The pad script's 33 captures: no two texts of one overlap.
  check_text_overlaps "$work/frame.ppm" 33 || fail "texts of a captured frame overlap or lie off the screen"
  ;;
arcade_gl)
  play_gl_pad arcade.pad $arcade_gl_frames "arcade" QEL_TEST_TEXT_RECTS=1
  grep -q '^scene 77 ' "$work/err" || fail "the arcade's reward window never came: $(grep -E '^(scene|battle) ' "$work/err" | tail -n 12)"
  command -v tesseract >/dev/null || fail "no tesseract (tools/install-deps.sh installs tesseract-ocr)"
  # The match's winner and fighters (the run's last "battle winner" and
  # "fighter side" lines; a fighter's name is its code without the group
  # digit, capitalised), the grade the reward window was paid by.
  python3 - "$work/err" "$work/frame.ppm" "$here" <<'EOF' || fail "the arcade's result line or its rank window is wrong"
import os, re, subprocess, sys, tempfile
err, frame, here = sys.argv[1:4]
lines = open(err, errors='replace').read().splitlines()
winner = [int(l.split()[2]) for l in lines if l.startswith('battle winner ')][-1]
names = {}
for l in lines:
    f = l.split()
    if len(f) >= 6 and f[0] == 'fighter' and f[1] == 'side':
        names[int(f[2])] = f[5].lstrip('0123456789').capitalize()
grade = [int(l.split()[-1]) for l in lines if l.startswith('battle gold ')][-1]
sys.path.insert(0, here)
problems = []
# The winner's line: the winner's name, then one of the battle-win lines
# (tools/content/battlecommonbuilder.cpp's VictoryLineTexts).
phrases = ['Is that all you had?', 'You fought well, but I fought better.', 'Come back when you are stronger.',
           'Your fate was sealed before we began.', 'Stand up when you want more.', 'A fine fight, and my win.']
try:
    drawn = [l.split(' ', 6)[6] for l in open(frame + '.text').read().splitlines() if len(l.split(' ', 6)) == 7]
except OSError:
    drawn = []
said = [t for t in drawn if ': ' in t and t.split(': ', 1)[1] in phrases]
if not said:
    problems.append('no battle-win line drawn: %s' % ' | '.join(drawn))
elif not said[0].startswith(names.get(winner, '?') + ': '):
    problems.append('the result says "%s", not a line of the winner %s (%s against %s)' %
                    (said[0], names.get(winner, '?'), names.get(0, '?'), names.get(1, '?')))
# The rank: the grade's word in the rank lettering's box, read alone.
rank = 'Rank ' + 'SABCD'[grade]
shot = frame + '.2'
box = None
try:
    for l in open(shot + '.boxes').read().splitlines():
        f = l.split()
        if len(f) == 6 and f[0] == 'lettering' and f[5] == 'cmn_txt_getwindow_lank':
            box = [float(v) for v in f[1:5]]
except OSError:
    pass
read = ''
if box is None:
    problems.append('the reward window draws no rank')
else:
    w, h = (int(v) for v in open(shot, 'rb').readline().split()[1:3])
    x0, y0, x1, y1 = box[0] * w / 1280 - 2, box[1] * h / 720 - 2, box[2] * w / 1280 + 2, box[3] * h / 720 + 2
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, 'rank.png')
        subprocess.run(['convert', shot, '-crop', '%dx%d+%d+%d' % (x1 - x0, y1 - y0, x0, y0), '+repage', '-colorspace',
                        'Gray', '-resize', '400%', png], check=True)
        read = subprocess.run(['tesseract', png, 'stdout', '--psm', '7'], capture_output=True, text=True,
                              env=dict(os.environ, OMP_THREAD_LIMIT='1')).stdout.strip()
    if re.sub(r'[^A-Za-z ]', '', read).split() != rank.split():
        problems.append('the rank window reads "%s", not "%s"' % (read, rank))
# The badge beside it (the node 120 units left of the rank's words, 64
# units wide) is a picture: many colours, not one.
data = open(shot, 'rb').read()
head, pixels = data.split(b'\n', 1)
w, h = (int(v) for v in head.split()[1:3])
colours = set()
for y in range(int(448 * h / 720), int(512 * h / 720)):
    for x in range(int(348 * w / 1280), int(412 * w / 1280)):
        i = (y * w + x) * 3
        colours.add(pixels[i:i + 3])
if len(colours) < 24:
    problems.append('the rank badge is drawn in %d colours: a flat square' % len(colours))
print('arcade: %s won, line "%s", rank read "%s" (%s), badge of %d colours' %
      (names.get(winner, '?'), said[0] if said else '', read, rank, len(colours)))
if problems:
    sys.exit('\n'.join(problems))
EOF
  ;;
screens_gl)
  play_gl_pad screens_gl.pad $screens_gl_frames "screens" QEL_TEST_TEXT_RECTS=1
  # The pad script's captures in their order; a screen that is not reached
  # leaves its captures unwritten, which fails the check.
  python3 "$here/screen_text.py" "$work/frame.ppm" 1=title 2=title 3=agreements 4=agreements 5=result \
    6=mode-select 7=main-mode-tutorial 8=main-mode 9=main-mode-rewards 10=mode-select 11=arcade-tutorial \
    12=arcade 13=sound-test 14=options 15=options 16=menu-keys 17=menu-keys 18=customise 19=customise-tutorial \
    20=customise 21=customise-taunts 22=offline-menu-tutorial 23=offline-menu 24=character-select-tutorial \
    25=player-settings 26=player-settings ||
    fail "texts of a screen overlap or are too faint, or parts are drawn under or over what they should not"
  # The menu keys' page names every row's action, a key's that does
  # nothing on the page too.
  for capture in 16 17; do
    if cut -d' ' -f7- "$work/frame.ppm.$capture.text" | grep -q -x -- '-'; then
      fail "the menu keys' page names an action \"-\": $(cut -d' ' -f7- "$work/frame.ppm.$capture.text" | tr '\n' '|')"
    fi
  done
  # The options' title is lettered on its plate (a picture, which the texts
  # do not show): the plate stands whole at the top left and nothing is
  # drawn across the top of the screen beside it.
  python3 - "$here" "$work/frame.ppm.14" <<'PYEOF' || fail "the options' title plate is covered"
import sys
sys.path.insert(0, sys.argv[1])
from online_frames import Problems, load
problems = Problems()
problems.expect('options', load(sys.argv[2]),
                [('the title plate', 200, 20, 0x2A3C70), ('the title plate', 400, 20, 0x2A3C70),
                 ('beside the title plate', 800, 20, 0x101820), ('beside the title plate', 1100, 20, 0x101820)], 8)
problems.finish('frame: the options\' title plate')
PYEOF
  # The mode select's, the options' and the customise menu's characters
  # and the guide's are pictures (a figure standing right of the bars, a
  # bust in the bottom left corner), not flat boxes of one colour: each
  # region holds many colours.
  python3 - "$here" "$work/frame.ppm.6" "$work/frame.ppm.8" "$work/frame.ppm.14" "$work/frame.ppm.18" <<'PYEOF' || fail "a character is a flat box"
import sys
sys.path.insert(0, sys.argv[1])
from online_frames import load
problems = []
for what, path, (x0, y0, x1, y1) in [('the mode select\'s character', sys.argv[2], (880, 200, 1100, 580)),
                                     ('the guide\'s character', sys.argv[3], (20, 634, 80, 706)),
                                     ('the options\' character', sys.argv[4], (900, 220, 1100, 580)),
                                     ('the customise menu\'s character', sys.argv[5], (880, 240, 1080, 580))]:
    pixels = load(path)
    colours = {bytes(pixels[(y * 640 + x) * 3:(y * 640 + x) * 3 + 3]) for y in range(y0 // 2, y1 // 2)
               for x in range(x0 // 2, x1 // 2)}
    if len(colours) < 24:
        problems.append('%s (%d..%d, %d..%d) has %d colours, fewer than 24' % (what, x0, x1, y0, y1, len(colours)))
# The customise menu's coloured ground below its bars: a picture, not one
# flat colour.
pixels = load(sys.argv[5])
ground = {bytes(pixels[(y * 640 + x) * 3:(y * 640 + x) * 3 + 3]) for y in range(210, 280) for x in range(20, 260)}
if len(ground) < 8:
    problems.append('the customise menu\'s ground (40..520, 420..560) has %d colours, fewer than 8' % len(ground))
if problems: sys.exit('\n'.join(problems))
print('frame: the mode select\'s, the options\', the customise menu\'s and the guide\'s characters, the menu\'s ground')
PYEOF
  # The arcade menu's title ("Arcade", orange lettering) reads on the common
  # title plate at the top, which would otherwise stand there empty, and not
  # a second time below it.
  python3 - "$here" "$work/frame.ppm.12" <<'PYEOF' || fail "the arcade menu's title plate is empty"
import sys
sys.path.insert(0, sys.argv[1])
from online_frames import count, load
pixels = load(sys.argv[2])
orange = lambda r, g, b: r > 200 and g > 130 and b < 150
problems = []
on_plate, below = count(pixels, 40, 5, 520, 43, orange), count(pixels, 40, 56, 520, 136, orange)
if on_plate < 30: problems.append('the title plate (40..520, 5..43) has %d orange pixels, fewer than 30' % on_plate)
if below > 0: problems.append('%d orange title pixels below the plate (40..520, 56..136)' % below)
if problems: sys.exit('\n'.join(problems))
print('frame: the arcade menu\'s title plate')
PYEOF
  # The player settings' preview panel under the window, in front of the
  # window's dimming backdrop: its pink title ("Costume") lettered at its
  # full colour, the panel lighter than the dimmed screen beside it.
  python3 - "$here" "$work/frame.ppm.25" <<'PYEOF' || fail "the player settings' preview panel is shaded by the window's backdrop"
import sys
sys.path.insert(0, sys.argv[1])
from online_frames import at, count, load
pixels = load(sys.argv[2])
problems = []
pink = count(pixels, 30, 490, 160, 512, lambda r, g, b: r > 180 and b > 180 and g < 140)
if pink < 10: problems.append('the preview\'s title: %d pink pixels, fewer than 10' % pink)
panel, beside = at(pixels, 300, 560), at(pixels, 420, 560)
if sum(panel) < sum(beside) + 30:
    problems.append('the preview panel at (300, 560) is %02X%02X%02X, no lighter than the screen beside it %02X%02X%02X' %
                    (panel + beside))
if problems: sys.exit('\n'.join(problems))
print('frame: the player settings\' preview panel')
PYEOF
  # The offline battle menu, its player-type window open, shows the menu's
  # key bar with its confirm and back keys.
  for key in Confirm Back; do
    grep -q " $key\$" "$work/frame.ppm.23.text" ||
      fail "the offline battle menu has no \"$key\" key: $(cat "$work/frame.ppm.23.text")"
  done
  # The tutorial pages' texts (the line across the page above its picture)
  # read as a player reads a page: letters at least 14 units tall on the
  # 1280 layout and a contrast of 4.5 : 1 or more on the page behind them.
  python3 - "$here" "$work/frame.ppm" 7 11 19 22 24 <<'PYEOF' || fail "a tutorial page's text is too small or too faint"
import sys
sys.path.insert(0, sys.argv[1])
base, numbers = sys.argv[2], sys.argv[3:]
sys.argv = ['screen_text.py', base]  # its own run checks no screen
import screen_text
problems = []
for n in numbers:
    capture = '%s.%s' % (base, n)
    picture = screen_text.read_ppm(capture)
    page = [t for t in screen_text.read_texts(capture + '.text')
            if abs((t['box'][0] + t['box'][2]) / 2 - 640) < 40 and 140 < t['box'][1] < 300 and len(t['chars']) > 12]
    if not page: problems.append('capture %s: no tutorial page text' % n)
    for t in page:
        height = t['box'][3] - t['box'][1]
        ground = screen_text.background(picture, t['box'])
        ratio = screen_text.contrast(t['rgb'], ground) if ground is not None else 0.0
        if height < 14 or ratio < 4.5:
            problems.append('capture %s: "%s" %.1f units tall, ink %02X%02X%02X on %s, contrast %.2f' % (
                n, t['chars'], height, t['rgb'][0], t['rgb'][1], t['rgb'][2],
                '%02X%02X%02X' % tuple(int(c) for c in ground) if ground is not None else '?', ratio))
if problems: sys.exit('\n'.join(problems))
print('frame: the tutorial pages\' texts read')
PYEOF
  # The second run, from the first run's save: the screens the first does
  # not come to (screens_gl_more.pad), under the same check.
  start=$(now)
  ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 SDL_VIDEODRIVER=offscreen QEL_GPU=gl \
    QEL_PAD_SCRIPT=$here/screens_gl_more.pad QEL_HEADLESS_FRAMES=$screens_gl_more_frames \
    QEL_TEST_FRAME_OUT=$work/more.ppm QEL_TEST_TEXT_RECTS=1 "$exe" 2>"$work/more.err"
  code=$?
  echo "more screens on gl: $(since "$start") ms (at most $screens_gl_more_frames frames)"
  [ "$code" -eq 0 ] || fail "the second run's exit code $code: $(tail -n 20 "$work/more.err")"
  python3 "$here/screen_text.py" "$work/more.ppm" 1=match-select 2=online-missions-tutorial 3=online-missions \
    4=player-match 5=session-search 6=session-list 7=session-list 8=shop 9=shop-models 10=mode-select \
    11=main-mode-panel 12=missions 13=button-settings ||
    fail "the second run's screens: texts overlap or are too faint, or parts are drawn under or over what they should not"
  # The main mode board's page arrows beside its shoulder keys are
  # pictures (the left one turned to point left), not boxes of one colour.
  python3 - "$work/more.ppm.11.parts" <<'PYEOF' || fail "the main mode board's page arrows are flat boxes"
import sys
arrows = [l.split() for l in open(sys.argv[1]) if l.startswith('part ') and l.split()[-1] == 'rewardlist_arrow00']
if len(arrows) != 2 or any(f[10] != '0' for f in arrows): sys.exit('the page arrows (flat -1: no picture): %r' % arrows)
print('frame: the main mode board\'s page arrows are pictures')
PYEOF
  # Texts keep their letters' shape, whatever size a screen gives them
  # (the window is 640 x 360): a line of twelve characters or more is no
  # wider a character than 0.85 of its height (letters drawn twice as wide
  # as tall come to 1 and more).
  python3 - "$work" <<'PYEOF' || fail "texts are drawn wider than their letters"
import glob, os, sys
wide = []
for path in sorted(glob.glob(os.path.join(sys.argv[1], '*.ppm.*.text'))):
    for line in open(path, encoding='utf-8', errors='replace'):
        f = line.rstrip('\n').split(' ', 6)
        if len(f) < 7 or len(f[6]) < 12: continue
        w, h = float(f[2]) - float(f[0]), float(f[3]) - float(f[1])
        if h > 0 and w / h / len(f[6]) > 0.85:
            wide.append('%s: "%s" %.0f x %.1f' % (os.path.basename(path), f[6], w, h))
if wide: sys.exit('\n'.join(sorted(set(wide))))
print('frame: every text keeps its letters\' shape')
PYEOF
  # Every key cap drawn whole on the screen (a key bar's, a screen's page
  # keys) and not covered whole by a part in front of it (a page over the
  # screen) reads at 640 x 360: in the middle of the cap (its inner three
  # fifths), the label lighter than the cap's face at a contrast of
  # 4.5 : 1 or more spans 10 units of the 1280 layout or more.
  python3 - "$here" "$work" <<'PYEOF' || fail "a key cap's label cannot be read"
import glob, os, sys
from collections import Counter
sys.path.insert(0, sys.argv[1])
sys.argv = ['screen_text.py', sys.argv[2]]  # its own run checks no screen
import screen_text
faults, caps = set(), 0
for parts in sorted(glob.glob(os.path.join(sys.argv[1], '*.ppm.*.parts'))):
    w, h, pixels = screen_text.read_ppm(parts[:-len('.parts')])
    drawn = [p for p in screen_text.read_parts(parts)[0] if p['first'] >= 0]
    fronts = [c for c in drawn if c['kind'] == 'm' or (c['kind'] == 's' and c['alpha'] >= 0xF0)]
    for cap in [p for p in drawn if p['name'] == 'cmn_key_#000']:
        x0, y0, x1, y1 = cap['box']
        if x1 - x0 < 20 or x0 < 0 or y0 < 0 or x1 > 1280 or y1 > 720: continue
        if any(c is not cap and screen_text.over(c, cap) and screen_text.inside(cap['box'], c['box'], 0.0)
               for c in fronts): continue
        cx, cy, half = (x0 + x1) / 2 * w / 1280, (y0 + y1) / 2 * h / 720, (x1 - x0) * 0.3 * w / 1280
        box = [(x, y) for y in range(int(cy - half), int(cy + half) + 1) for x in range(int(cx - half), int(cx + half) + 1)]
        colours = [tuple(pixels[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x, y in box]
        face = Counter(colours).most_common(1)[0][0]
        rows = {y for (x, y), c in zip(box, colours)
                if screen_text.luminance(c) > screen_text.luminance(face) and screen_text.contrast(c, face) >= 4.5}
        tall = (max(rows) - min(rows) + 1) * 720 / h if rows else 0
        caps += 1
        if tall < 10:
            faults.add('%s: the cap at (%.0f, %.0f) reads a label %.0f units tall on its face %02X%02X%02X' %
                       ((os.path.basename(parts[:-len('.parts')]), x0, y0, tall) + face))
if faults: sys.exit('\n'.join(sorted(faults)))
print('frame: the labels of %d key caps read' % caps)
PYEOF
  ;;
customise)
  # A taunt line chosen in the customisation is its slot's line once the
  # screen is backed out of, and again after the next start loads the save
  # (customise_taunt.pad on GL, then customise_taunt_again.pad over its
  # data home): the top menu's taunt row reads the chosen line, not the one
  # before it. On the line list (the first capture) every text, the
  # cursor's row and the rows of cards not owned too, reads at a contrast
  # of 4.5 : 1 or more on what lies behind it; the next start's player
  # card draws no text over another.
  write_data
  link_render_files
  printf '[screenSetting]\nwidth=%d\nheight=%d\nwindowed=1\nshadowQuality=0\nmotionBlur=0\n' \
    "$route_gl_width" "$route_gl_height" >"$work/config.ini"
  home=$work/again
  mkdir -p "$home" || fail "cannot make $home"
  start=$(now)
  for pad in customise_taunt customise_taunt_again; do
    gpu=null top=$work/$pad.ppm
    [ "$pad" = customise_taunt ] && gpu=gl top=$work/$pad.ppm.2
    ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 SDL_VIDEODRIVER=offscreen XDG_DATA_HOME=$home QEL_GPU=$gpu \
      QEL_PAD_SCRIPT=$here/$pad.pad QEL_HEADLESS_FRAMES=9000 QEL_TEST_FRAME_OUT=$work/$pad.ppm QEL_TEST_TEXT_RECTS=1 \
      "$exe" 2>"$work/$pad.err" || fail "$pad.pad: exit code $?: $(tail -n 5 "$work/$pad.err")"
    [ -f "$top.text" ] ||
      fail "$pad.pad never captured the taunt screen: $(grep -E '^(scene|pad)' "$work/$pad.err" | tail -n 6 | tr '\n' ' ')"
    texts=$(cut -d' ' -f7- "$top.text")
    echo "$texts" | grep -q -x 'Choose taunts or win poses\.' ||
      fail "$pad.pad: the capture is not the taunt screen's top menu: $(echo "$texts" | tr '\n' '|')"
    echo "$texts" | grep -q -x 'Come on!' || fail "$pad.pad: the taunt row does not read the chosen line: $(echo "$texts" | tr '\n' '|')"
    if echo "$texts" | grep -q -x 'Is that all?'; then
      fail "$pad.pad: the taunt row still reads the line before the choice"
    fi
    if [ "$pad" = customise_taunt_again ]; then
      # The player card's texts stand apart: its name on the title plate,
      # not over the first record row ("Number").
      [ -f "$work/$pad.ppm.2.text" ] || fail "$pad.pad never captured the player card"
      python3 - "$here" "$work/$pad.ppm.2" <<'PYEOF' || fail "texts of the player card overlap"
import sys
here, capture = sys.argv[1], sys.argv[2]
sys.path.insert(0, here)
sys.argv = ['screen_text.py', capture]  # its own run checks no screen
import screen_text
texts = screen_text.read_texts(capture + '.text')
problems = screen_text.overlapping(texts)
if 'Number' not in [t['chars'] for t in texts]: problems.append('the capture is not the player card')
if problems: sys.exit('\n'.join(problems))
print('texts: the player card\'s stand apart')
PYEOF
      # The taunts' keys, entered again after the player card: each
      # screen's key bar names what its keys do, and each key does it.
      python3 - "$work/$pad.ppm" "$work/$pad.err" <<'PYEOF' || fail "the taunt screens' keys"
import sys
capture, err = sys.argv[1], sys.argv[2]
def texts_at(n):
    lines = open('%s.%d.text' % (capture, n), encoding='utf-8').read().splitlines()
    return [(float(l.split(' ')[1]), l.split(' ', 6)[6] if l.count(' ') >= 6 else '') for l in lines]
def read(n):
    try: texts = texts_at(n)
    except OSError: return None
    return sorted(t for y, t in texts if y >= 600), sorted(t for y, t in texts if y < 600)
names = {3: 'the character list', 4: 'the top menu', 5: 'the next fighter\'s top menu',
         6: 'the character list over the top menu', 7: 'the top menu backed out to', 8: 'the reset question',
         9: 'the preview', 10: 'the top menu backed out of the preview to',
         11: 'the character list over it, its cursor moved on', 12: 'the next character\'s top menu',
         13: 'the character list backed out to'}
shots = {n: read(n) for n in names}
problems = ['%s was never captured' % names[n] for n, shot in shots.items() if shot is None]
if not problems:
    menu_keys = sorted(['Confirm', 'Back', 'Character select', 'Sound effect', 'Default'])
    for n, keys, word in [(3, ['Back', 'Confirm'], 'Choose a character.'),
                          (4, menu_keys, 'Choose taunts or win poses.'),
                          (5, menu_keys, 'Choose taunts or win poses.'),
                          (6, ['Back', 'Confirm'], 'Choose a character.'),
                          (7, menu_keys, 'Choose taunts or win poses.'),
                          (8, ['Cancel', 'Confirm'], 'Reset Taunt to its default?'),
                          (9, ['Back', 'Play'], 'Place the sound effect where it shows in battle.'),
                          (10, menu_keys, 'Choose taunts or win poses.'),
                          (11, ['Back', 'Confirm'], 'Choose a character.'),
                          (12, menu_keys, 'Choose taunts or win poses.'),
                          (13, ['Back', 'Confirm'], 'Choose the character to customise.')]:
        bar, rest = shots[n]
        if bar != keys: problems.append('%s: the key bar reads %r, not %r' % (names[n], bar, keys))
        if word not in rest: problems.append('%s does not read "%s": %r' % (names[n], word, rest))
    # The top menu came back to as it was (its win line scrolls, so it is
    # left out): the fighter, its slots' lines, poses and sound effects.
    rows = ['Qel', 'Come on!', 'Taunt A', 'Hah!', 'Win pose A', 'Victory!']
    for n in (4, 7):
        missing = [r for r in rows if r not in shots[n][1]]
        if missing: problems.append('%s does not read %r: %r' % (names[n], missing, shots[n][1]))
    # Every fighter's slots have words: the next fighter's taunt and win
    # rows name a line, a pose and a sound effect each (six texts between
    # the windows' titles and the help line).
    slots = [t for y, t in texts_at(5) if 200 < y < 560]
    if len(slots) != 6: problems.append('%s has %d slot texts, not 6: %r' % (names[5], len(slots), slots))
    # A character chosen on the list over the top menu brings its own top
    # menu (the one after Qel: Waj), and back from it the character list.
    if 'Waj' not in shots[12][1] or 'Qel' in shots[12][1]:
        problems.append('%s is not Waj\'s: %r' % (names[12], shots[12][1]))
    if 'Waj' not in shots[13][1]: problems.append('%s does not read Waj: %r' % (names[13], shots[13][1]))
    scenes = [l for l in open(err, errors='replace').read().splitlines() if l.startswith('scene ')]
    if 'scene 35 kxSceneCustomizePreview' not in scenes: problems.append('the sound effect key opened no preview')
    # The preview shows none of the taunt screen it covers (whose windows
    # have emptied their words), and its own title stands clear of the
    # placement's.
    boxes = {}
    for l in open(capture + '.9.boxes', encoding='utf-8').read().splitlines():
        f = l.split(' ')
        if f[0] == 'lettering' and len(f) >= 6: boxes[f[5]] = [float(v) for v in f[1:5]]
    # Nor the customise menu's title, which stands on the common menu the
    # preview puts away.
    for name in ('customize_txt_set_provocation', 'customize_txt_set_victory', 'customize_txt_sub_title00',
                 'customize_txt_title'):
        b = boxes.get(name)
        if b is not None and b[2] > 0 and b[0] < 1280 and b[3] > 0 and b[1] < 720:
            problems.append('the preview shows the screen under it\'s "%s" at %r' % (name, b))
    # Its button panel stands clear of its control guide and its key bar.
    parts = [l.split(' ') for l in open(capture + '.9.parts', encoding='utf-8').read().splitlines()]
    panel = [[float(v) for v in f[4:8]] for f in parts if f[0] == 'part' and f[12:] == ['customize_soundeffect_panel']]
    covers = [[float(v) for v in f[1:5]] for f in parts if f[0] == 'window']
    covers += [[float(v) for v in f[4:8]] for f in parts if f[0] == 'part' and f[12:] == ['cmn_button_window']]
    if not panel: problems.append('the preview draws no button panel')
    # Each of its buttons shows its mark: a picture, not a box of one colour.
    buttons = [(' '.join(f[4:8]), f[10]) for f in parts if f[0] == 'part' and f[12:] == ['customize_soundeffect_panel']]
    if len(buttons) != 10: problems.append('the preview draws %d buttons, not 10: %r' % (len(buttons), buttons))
    problems += ['the preview\'s button at %s is drawn without a picture (flat %s)' % b for b in buttons if b[1] != '0']
    for b in panel:
        for c in covers:
            if b[0] < c[2] and c[0] < b[2] and b[1] < c[3] and c[1] < b[3]:
                problems.append('a button of the preview\'s panel %r lies under %r' % (b, c))
    a, b = boxes.get('customize_txt_preview'), boxes.get('customize_txt_soundeffect')
    if a is None or b is None: problems.append('the preview has not both its titles: %r' % sorted(boxes))
    elif a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
        problems.append('the preview\'s title %r lies over the placement\'s %r' % (a, b))
if problems: sys.exit('\n'.join(problems))
print('keys: the taunt screens name their keys and each key does what it names')
PYEOF
      # The card list's details of Qel's first taunt medal: its window
      # holds the taunt's lines, each row wholly inside it, and nothing
      # drawn in front of it reaches out of it.
      # The card list's grid names what its keys do: decide buys the medal
      # under the cursor.
      keys=$(awk '$2 >= 600 { $1 = $2 = $3 = $4 = $5 = $6 = ""; sub(/^ +/, ""); print }' "$work/$pad.ppm.14.text" | sort | tr '\n' '|')
      [ "$keys" = "Back|Buy|Character select|Details|" ] || fail "the card list's key bar reads $keys"
      # Its texts stand apart (the medal's state beside its description),
      # its sub-title clear of the name bar's texts and shoulder keys, and
      # its windows clear of the common menu's help line.
      python3 - "$here" "$work/$pad.ppm.14" <<'PYEOF' || fail "the card list's grid draws over itself"
import sys
here, capture = sys.argv[1], sys.argv[2]
sys.path.insert(0, here)
sys.argv = ['screen_text.py', capture]  # its own run checks no screen
import screen_text
texts = screen_text.read_texts(capture + '.text')
problems = screen_text.overlapping(texts)
boxes = [l.split(' ') for l in open(capture + '.boxes', encoding='utf-8').read().splitlines()]
letterings = [(f[5], [float(v) for v in f[1:5]]) for f in boxes if f[0] == 'lettering' and len(f) > 5]
parts = [l.split(' ') for l in open(capture + '.parts', encoding='utf-8').read().splitlines()]
keys = [[float(v) for v in f[4:8]] for f in parts if f[0] == 'part' and f[12:] == ['cmn_key_#000']]
over = lambda a, b: min(a[2], b[2]) - max(a[0], b[0]) > 1 and min(a[3], b[3]) - max(a[1], b[1]) > 1
for name, b in letterings:
    for k in keys + [t['box'] for t in texts]:
        if over(b, k): problems.append('the lettering "%s" %r lies over %r' % (name, b, k))
# Its windows end above the common menu's help line.
windows = [(f[12], [float(v) for v in f[4:8]]) for f in parts if f[0] == 'part' and len(f) == 13 and f[12].startswith('customize_list_window')]
helps = [[float(v) for v in f[4:8]] for f in parts if f[0] == 'part' and f[12:] == ['cmn_help_window']]
if not windows or not helps: problems.append('the grid has not its windows and the help line: %r %r' % (windows, helps))
for name, b in windows:
    for h in helps:
        if over(b, h): problems.append('the help line %r lies over "%s" %r' % (h, name, b))
# No window stands empty: something is drawn in front of each, inside it.
drawn = [(' '.join(f[12:]), [float(v) for v in f[4:8]], float(f[8])) for f in parts if f[0] == 'part' and len(f) > 12]
depth = {' '.join(f[12:]): float(f[8]) for f in parts if f[0] == 'part' and len(f) > 12}
for name, b in windows:
    held = [n for n, c, z in drawn if n != name and z < depth[name] and
            b[0] <= (c[0] + c[2]) / 2 <= b[2] and b[1] <= (c[1] + c[3]) / 2 <= b[3]]
    if not held: problems.append('the window "%s" %r holds nothing' % (name, b))
# The medals, their places and the panel's picture are pictures, not boxes
# of one colour (flat -1: no texture; 1: a texture of one colour).
pictures = [(f[12], f[10]) for f in parts if f[0] == 'part' and len(f) == 13 and
            (f[12] == 'dmy_medal' or f[12].startswith('medal_img_') or
             (f[12].startswith('customize_icon_') and f[12] not in ('customize_icon_eff', 'customize_icon_off')))]
for kind in ('dmy_medal', 'customize_icon_', 'medal_img_'):
    if not any(n.startswith(kind) for n, flat in pictures): problems.append('the grid draws no %s' % kind)
problems += ['the grid\'s %s is drawn without a picture (flat %s)' % (n, flat) for n, flat in pictures if flat != '0']
if problems: sys.exit('\n'.join(problems))
print('grid: the card list\'s texts and pictures stand apart')
PYEOF
      python3 - "$work/$pad.ppm.15" <<'PYEOF' || fail "the card list's details window"
import sys
capture = sys.argv[1]
try: parts = [l.split(' ') for l in open(capture + '.parts', encoding='utf-8').read().splitlines()]
except OSError: sys.exit('the details were never captured')
windows = [[float(v) for v in f[1:5]] + [f[5]] for f in parts if f[0] == 'window']
if len(windows) != 1: sys.exit('not one window open: %r' % windows)
x0, y0, x1, y1, element = windows[0]
inside = lambda b: b[0] >= x0 - 1 and b[2] <= x1 + 1 and b[1] >= y0 - 1 and b[3] <= y1 + 1
over = lambda b: b[0] < x1 and x0 < b[2] and b[1] < y1 and y0 < b[3]
drawn = [(' '.join(f[12:]), [float(v) for v in f[4:8]], float(f[8]), f[11])
         for f in parts if f[0] == 'part' and len(f) > 11]
problems = []
texts = [(f[12:], [float(v) for v in f[4:8]]) for f in parts if f[0] == 'part' and len(f) > 12 and f[3] == 't']
rows = sorted(' '.join(name) for name, b in texts if inside(b))
if rows != sorted(['Is that all?', 'Come on!']):
    problems.append('the window %r does not hold the taunt\'s two lines: %r; texts %r' %
                    (windows[0][:4], rows, [(' '.join(name), b) for name, b in texts]))
ground = max(z for name, b, z, e in drawn if e == element)
for name, b, z, e in drawn:
    if e != element and z < ground and over(b) and not inside(b):
        problems.append('"%s" %r, in front of the window %r, reaches out of it' % (name, b, windows[0][:4]))
if problems: sys.exit('\n'.join(problems))
print('details: the medal\'s window holds its lines')
PYEOF
      # The mode select's line for Customise says what its three screens
      # do (taunts and win poses, the cards, the player card); no screen of
      # it chooses colours.
      help=$(awk '$2 >= 560 && $2 < 640 { $1 = $2 = $3 = $4 = $5 = $6 = ""; sub(/^ +/, ""); print }' "$work/$pad.ppm.16.text")
      case $help in
      *colour* | *Colour*) fail "the mode select's Customise line promises colours: $help" ;;
      *taunts*cards*"player card"*) ;;
      *) fail "the mode select's Customise line does not name its screens: $help" ;;
      esac
      # The titles list beside the player card: the card's title cursor
      # frames the card's title plate, in front of the card (the smaller
      # depth) and behind the plate, and stands inside the card, not out
      # over the list's window.
      python3 - "$work/$pad.ppm.17.parts" <<'PYEOF' || fail "the player card's title cursor"
import sys
try: parts = [l.split(' ') for l in open(sys.argv[1], encoding='utf-8').read().splitlines()]
except OSError: sys.exit('the titles list was never captured')
boxes = {}
for f in parts:
    if f[0] == 'part' and len(f) > 12 and f[1] != '-1':
        boxes.setdefault(' '.join(f[12:]), [float(v) for v in f[4:9]])
cursor, card, plate = (boxes.get(n) for n in ('gallery_playercard_cursor01', 'playercard00', 'playercard00_title_plate'))
if None in (cursor, card, plate): sys.exit('the cursor %r, the card %r or its title plate %r is not drawn' % (cursor, card, plate))
inside = lambda b, o, slack: b[0] >= o[0] - slack and b[1] >= o[1] - slack and b[2] <= o[2] + slack and b[3] <= o[3] + slack
if not inside(cursor, card, 0) or not inside(plate, cursor, 0) or not inside(cursor, plate, 16) or \
        not plate[4] < cursor[4] < card[4]:
    sys.exit('the title cursor %r does not frame the title plate %r inside the card %r (boxes and depths)' %
             (cursor, plate, card))
print('titles: the card\'s title cursor frames its title plate')
PYEOF
      continue
    fi
    awk '/^scene 32 / { seen = 1 } seen' "$work/$pad.err" | grep -q '^scene 2 kxSceneAutoSave$' ||
      fail "the customisation was left without saving: $(grep -E '^scene ' "$work/$pad.err" | tail -n 4 | tr '\n' ' ')"
    python3 - "$here" "$work/$pad.ppm" <<'PYEOF' || fail "a text of the taunt line list is hard to read"
import sys
here, capture = sys.argv[1], sys.argv[2]
sys.path.insert(0, here)
sys.argv = ['screen_text.py', capture]  # its own run checks no screen
import screen_text
picture = screen_text.read_ppm(capture)
texts = screen_text.read_texts(capture + '.text')
problems = []
if 'Taunt lines' not in [t['chars'] for t in texts]: problems.append('the capture is not the taunt line list')
for t in texts:
    ground = screen_text.background(picture, t['box'])
    if ground is None or t['alpha'] < screen_text.MIN_ALPHA: continue
    share = t['alpha'] / 255.0
    ink = tuple(share * c + (1 - share) * g for c, g in zip(t['rgb'], ground))
    ratio = screen_text.contrast(ink, ground)
    if ratio < 4.5:
        problems.append('"%s" ink %02X%02X%02X on %02X%02X%02X: contrast %.2f' % ((t['chars'],) + t['rgb'] + tuple(int(v) for v in ground) + (ratio,)))
if problems: sys.exit('\n'.join(problems))
print('frame: the taunt line list reads at 4.5 : 1 or more')
PYEOF
  done
  # On every screen of both runs (the taunt windows with their rows' kind
  # icons, the card list with its medals' marks) no mark or part is a box
  # of one flat colour standing in for its picture.
  python3 - "$here" "$work" <<'PYEOF' || fail "the customisation draws a flat box for a picture"
import glob, os, sys
sys.path.insert(0, sys.argv[1])
sys.argv = ['screen_text.py', sys.argv[2]]  # its own run checks no screen
import screen_text
problems, marks = set(), 0
for path in sorted(glob.glob(os.path.join(sys.argv[1], '*.ppm*.parts'))):
    parts, _ = screen_text.read_parts(path)
    for p in parts:
        if p['first'] < 0: continue
        marks += screen_text.is_mark(p)
        if screen_text.stand_in(p):
            problems.add('%s: the part %s %s is a flat box' % (os.path.basename(path), p['name'], p['box']))
if not marks: problems.add('no mark drawn in any capture')
if problems: sys.exit('\n'.join(sorted(problems)))
print('frame: %d marks drawn, every one a picture' % marks)
PYEOF
  echo "customise: $(since "$start") ms"
  ;;
options_gl)
  # On GL (options_gl.pad): the first agreement page's key bar names its
  # page keys and the arrow of its next page stands right of the page (the
  # left one, with no page before, is not drawn); its language key opens a
  # list that names at least two languages; the options' licence key
  # opens the licence window, its title and licence words drawn on the
  # screen; once closed, none of its words is drawn over the options.
  play_gl_pad options_gl.pad 12000 "options" QEL_TEST_TEXT_RECTS=1
  [ -f "$work/frame.ppm.3.text" ] || fail "the licence window was never captured: $(grep -E '^(scene|pad)' "$work/err" | tail -n 6 | tr '\n' ' ')"
  [ -f "$work/frame.ppm.4.text" ] || fail "the options after the licence window were never captured"
  if grep -q -E 'Licences of the free software|zlib licence' "$work/frame.ppm.4.text"; then
    fail "the closed licence window's words are still drawn: $(cut -d' ' -f7- "$work/frame.ppm.4.text" | tr '\n' '|')"
  fi
  python3 - "$here" "$work/frame.ppm" "$work/frame.ppm.3" "$work/frame.ppm.2" <<'PYEOF' || fail "the agreement page, its language list or the licence window"
import sys
sys.path.insert(0, sys.argv[1])
from online_frames import count, load
problems = []
def texts(path):
    out = []
    for line in open(path + '.text', encoding='utf-8'):
        f = line.rstrip('\n').split(' ', 6)
        out.append(([float(v) for v in f[:4]], f[6] if len(f) > 6 else ''))
    return out
page = [t for _, t in texts(sys.argv[2])]
for word in ('Page', 'Language'):
    if word not in page: problems.append('the agreement key bar has no "%s" key: %r' % (word, page))
pixels = load(sys.argv[2])
arrow = lambda r, g, b: r > 200 and g > 180 and b < 140
right, left = count(pixels, 1120, 315, 1160, 355, arrow), count(pixels, 120, 315, 160, 355, arrow)
if right < 4: problems.append('no next-page arrow at (1140, 335): %d arrow pixels' % right)
if left > 0: problems.append('a previous-page arrow on the first page: %d arrow pixels' % left)
# The agreement page's language list names its languages.
names = [t for _, t in texts(sys.argv[4])]
shown = [n for n in ('English', 'Deutsch', 'Italiano', 'Français', 'Español') if n in names]
if len(shown) < 2: problems.append('the language list names fewer than two languages: %r' % names)
licence = texts(sys.argv[3])
for words in ('Licences of the free software used', 'zlib licence'):
    found = [box for box, t in licence if words in t]
    if not found: problems.append('the licence window does not read "%s": %r' % (words, [t[:40] for _, t in licence]))
    for x0, y0, x1, y1 in found:
        if x0 < 0 or y0 < 0 or x1 > 1280 or y1 > 720:
            problems.append('"%s" is drawn off the screen at (%.0f, %.0f)-(%.0f, %.0f)' % (words, x0, y0, x1, y1))
if problems: sys.exit('\n'.join(problems))
print('frame: the agreement page\'s keys and arrow, the licence window\'s words')
PYEOF
  ;;
sound_gl)
  # On GL (sound_gl.pad): the sound test's "Music" entry, highlighted, ends
  # well inside the screen's right edge; its music player's buttons (back,
  # stop or play, next), the lock of a track not won, the repeat mark and
  # the playing track's mark are pictures of many colours, not flat boxes
  # (the buttons whole above the help line, which covered their lower
  # half).
  play_gl_pad sound_gl.pad 14000 "sound test" QEL_TEST_TEXT_RECTS=1
  [ -f "$work/frame.ppm.3" ] || fail "the music player was never captured: $(grep -E '^(scene|pad)' "$work/err" | tail -n 6 | tr '\n' ' ')"
  python3 - "$here" "$work/frame.ppm" <<'PYEOF' || fail "the sound test's entries or its player's parts"
import sys
sys.path.insert(0, sys.argv[1])
base = sys.argv[2]
sys.argv = ['screen_text.py', base]  # its own run checks no screen
import screen_text
problems = []
def picture(path):
    width, height, pixels = screen_text.read_ppm(path)
    s = width / 1280.0
    at = lambda x, y: tuple(pixels[(int(y * s) * width + int(x * s)) * 3:(int(y * s) * width + int(x * s)) * 3 + 3])
    return s, at
# The menu: the "Music" bar's right end along its middle row, where its
# colour (the bar at x 1000) stops.
s, at = picture(base)
bar, x = at(1000, 300), 1000
near = lambda p, q: all(abs(a - b) <= 12 for a, b in zip(p, q))
while x < 1279 and near(at(x + 1, 300), bar): x += 1
if x > 1240: problems.append('the "Music" bar runs to x %d, past 1240' % x)
# The player playing: each part a picture of many colours (a flat box
# over the ground gives two), the small marks of a few.
s, at = picture(base + '.3')
for what, (cx, cy, half, least) in [('the back button', (740, 540, 20, 12)), ('the play button', (820, 540, 20, 12)),
                                    ('the next button', (900, 540, 20, 12)), ('the repeat mark', (980, 540, 12, 6)),
                                    ('the lock', (743, 288, 10, 4)), ('the playing mark', (350, 190, 8, 4))]:
    colours = {at(x, y) for y in range(cy - half, cy + half) for x in range(cx - half, cx + half)}
    if len(colours) < least:
        problems.append('%s at (%d, %d) is drawn in %d colours: a flat box' % (what, cx, cy, len(colours)))
if problems: sys.exit('\n'.join(problems))
print('frame: the sound test\'s entries and its player\'s parts')
PYEOF
  # Back in the gallery: the dictionary's second tab (three frames over a
  # third of its list's pulse), the image viewer's first page and its first
  # art shown whole (over the whole screen).
  python3 "$here/screen_text.py" "$work/frame.ppm" 4=dictionary 5=dictionary 6=dictionary 7=image-viewer \
    8=image-viewer ||
    fail "the gallery's dictionary or image viewer: texts overlap or are too faint, or parts are drawn under or over what they should not"
  # The image viewer's page arrows point away from the page, each to its
  # side: the left one is the right one mirrored (closer to its mirror
  # image than to itself, texel by texel).
  python3 - "$here" "$work/frame.ppm.7" <<'PYEOF' || fail "the image viewer's page arrows"
import sys
sys.path.insert(0, sys.argv[1])
sys.argv, capture = ['screen_text.py', sys.argv[2]], sys.argv[2]  # its own run checks no screen
import screen_text
w, h, pixels = screen_text.read_ppm(capture)
arrows = sorted([p for p in screen_text.read_parts(capture + '.parts')[0] if p['name'] == 'cmn_arrow00' and
                 p['first'] >= 0], key=lambda p: p['box'][0])
if len(arrows) != 2: sys.exit('%d page arrows drawn, not 2' % len(arrows))
def block(p):
    x0, y0 = int((p['box'][0] - 2) * w / 1280), int((p['box'][1] - 2) * h / 720)
    x1, y1 = int((p['box'][2] + 2) * w / 1280 + 0.999), int((p['box'][3] + 2) * h / 720 + 0.999)
    return [[sum(pixels[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(x0, x1)] for y in range(y0, y1)]
left, right = block(arrows[0]), block(arrows[1])
n = min(len(left[0]), len(right[0]))
same = sum(abs(a[i] - b[i]) for a, b in zip(left, right) for i in range(n))
mirrored = sum(abs(a[i] - b[n - 1 - i]) for a, b in zip(left, right) for i in range(n))
if mirrored >= same:
    sys.exit('the left arrow %s is drawn as the right one %s (difference %d, to its mirror image %d)' %
             (arrows[0]['box'], arrows[1]['box'], same, mirrored))
print('frame: the image viewer\'s page arrows point each to its side')
PYEOF
  ;;
cutscene)
  write_data
  QEL_GPU=null QEL_CUTSCENE=adv_test QEL_HEADLESS_FRAMES=3000 "$exe" 2>"$work/err"
  code=$?
  [ "$code" -eq 0 ] || fail "exit code $code: $(cat "$work/err")"
  printf '%s\n' '^scene 97 kxSceneTitle$' '^scene 91 kxSceneAdvDemoRoot$' '^scene 92 kxSceneAdvPrepareDemo$' \
    '^scene 93 kxSceneAdvLoadingDemo$' '^scene 94 kxSceneDemo$' '^scene 63 kxSceneOpeningMovie$' >"$work/cutscene.expect"
  check_route_lines "$work/err" "$work/cutscene.expect"
  [ "$(grep -c '^scene 91 ' "$work/err")" -eq 1 ] || fail "the cutscene played more than once: $(cat "$work/err")"
  ;;
team_battle)
  write_data
  start=$(now)
  QEL_GPU=null QEL_PAD_SCRIPT=$here/team_battle.pad QEL_HEADLESS_FRAMES=30000 \
    QEL_TEST_UI_MISSES=$work/ui_misses "$exe" 2>"$work/err"
  code=$?
  echo "team battle: $(since "$start") ms"
  [ "$code" -eq 0 ] || fail "exit code $code: $(tail -n 30 "$work/err")"
  check_ui_misses "$work/ui_misses"
  grep -q '^scene 99 ' "$work/err" || fail "the team battle was not chosen: $(grep -E '^scene ' "$work/err" | tail -n 8)"
  # Winner stays, three a side: at least three bouts, so at least two next
  # members came in (the team battle's setup, scene 100), and the result.
  bouts=$(grep -c '^scene 100 ' "$work/err")
  [ "$bouts" -ge 2 ] || fail "$bouts next members came in: $(grep -E '^(scene|round|battle) ' "$work/err" | tail -n 12)"
  grep -q '^scene 102 ' "$work/err" ||
    fail "the team battle did not reach its result: $(grep -E '^(scene|round|battle) ' "$work/err" | tail -n 12)"
  grep -E '^(fighter|round|battle) ' "$work/err"
  ;;
tournament)
  write_data
  start=$(now)
  QEL_GPU=null QEL_PAD_SCRIPT=$here/tournament.pad QEL_HEADLESS_FRAMES=20000 "$exe" 2>"$work/err"
  code=$?
  echo "tournament: $(since "$start") ms"
  [ "$code" -eq 0 ] || fail "exit code $code: $(tail -n 30 "$work/err")"
  # From the tournament on: the bracket, the player's match judged, its
  # end and the bracket again.
  after=$(awk '/^scene 106 / { seen = 1 } seen' "$work/err")
  echo "$after" | grep -q '^scene 107 ' || fail "no bracket: $(grep -E '^scene ' "$work/err" | tail -n 8)"
  echo "$after" | grep -q '^battle winner ' || fail "no match was judged: $(echo "$after" | tail -n 12)"
  [ "$(echo "$after" | grep -c '^scene 107 ')" -ge 2 ] ||
    fail "the bracket did not come back after the match: $(echo "$after" | grep -E '^(scene|round|battle) ' | tail -n 12)"
  echo "$after" | grep -E '^(fighter|round|battle) '
  ;;
training)
  write_data
  start=$(now)
  QEL_GPU=null QEL_PAD_SCRIPT=$here/training.pad QEL_HEADLESS_FRAMES=14000 QEL_TEST_FRAME_OUT=$work/frame.ppm \
    QEL_TEST_TEXT_RECTS=1 QEL_TEST_BATTLE_LOG=$work/log "$exe" 2>"$work/err"
  code=$?
  echo "training: $(since "$start") ms"
  [ "$code" -eq 0 ] || fail "exit code $code: $(tail -n 20 "$work/err")"
  # The scenes from the training's round on: the round; the pause and its
  # practice settings (the recording asked for); the pause and the
  # recording page that start opens while the dummy records (the looping
  # playback asked for), and again while it plays back; the pause menu
  # once start finds no playback running; the auto save of the way out.
  after=$(grep -E '^scene ' "$work/err" | awk '$2 == 74 { seen = 1 } seen' | sed -n '2,10p' | awk '{ print $2 }' | tr '\n' ' ')
  [ "$after" = "19 15 74 15 74 15 74 15 2 " ] ||
    fail "after the practice settings the scenes were \"$after\", not the round, the recording, the looping playback, the pause and the auto save: $(grep -E '^scene ' "$work/err" | tail -n 12)"
  # The frame captured 760 frames after the playback was asked for: the
  # dummy still plays the recording back, whose frames (the count after
  # the slash; a duel frame takes at most two of the game's) and the
  # countdown (at most 240 frames) ended well before: it loops.
  python3 - "$work/frame.ppm.text" <<'PY' || fail "no looping playback: $(cat "$work/frame.ppm.text" 2>/dev/null)"
import re
import sys
rows = [line.rstrip('\n').split(' ', 6) for line in open(sys.argv[1])]
texts = [r[-1] for r in rows]
box = next((r for r in rows if r[-1].startswith('Playing back [Slot 1]')), None)
if box is None:
    sys.exit('the recording box does not play back')
# Its title stands on the screen and clear of the damage readout's texts.
x0, y0, x1, y1 = (float(v) for v in box[:4])
if x0 < 0 or x1 > 1280:
    sys.exit('the recording title runs off the screen: %s' % ' '.join(box[:4]))
for r in rows:
    if r is not box and 'amage' in r[-1]:
        a0, b0, a1, b1 = (float(v) for v in r[:4])
        if a0 < x1 and x0 < a1 and b0 < y1 and y0 < b1:
            sys.exit('the recording title stands over "%s"' % r[-1])
counts = [re.fullmatch(r'(\d+)/(\d+)', t) for t in texts]
counts = [c for c in counts if c]
if not counts:
    sys.exit('no playback position')
frames = int(counts[0].group(2))
if not (0 < frames and 2 * frames + 240 < 760):
    sys.exit('a recording of %d frames' % frames)
PY
  # The dummy as the battle log shows it after side 0's attack loop: while
  # recording it walks toward side 0 and attacks as side 0's pad does; in
  # playback it walks as far for as long and strikes the same attack, loop
  # after loop. "offline <frame> | <x> <y> <z> life <l> action <id> | (side
  # 1) | timer <t>".
  python3 - "$work/log" <<'PY' || fail "the dummy does not play its recording back"
import sys
rows = []
for line in open(sys.argv[1]):
    parts = line.split(' | ')
    if not line.startswith('offline ') or len(parts) < 3:
        continue
    if line.split()[1] == '0':
        rows = []  # the last battle is the training's
    side0, side1 = parts[1].split(), parts[2].split()
    rows.append((int(side0[6]), float.fromhex(side1[0]), int(side1[6])))
last_attack = max(i for i, r in enumerate(rows) if 49 <= r[0] <= 66)
runs = []  # the dummy's actions after it: [action, frames, distance walked]
for i in range(last_attack + 1, len(rows)):
    action, x = rows[i][2], rows[i][1]
    if runs and runs[-1][0] == action:
        runs[-1][1] += 1
        runs[-1][2] += x - rows[i - 1][1]
    else:
        runs.append([action, 1, 0.0])
moves = [r for r in runs if r[0] != 1]
# Pairs of a walk and the attack after it.
pairs = [(a, b) for a, b in zip(moves, moves[1:]) if a[0] == 3 and 49 <= b[0] <= 66]
if not pairs:
    sys.exit('the dummy never walked and attacked: %s' % moves[:8])
(walk, attack), played = pairs[0], pairs[1:]
if walk[2] > -50 or walk[1] < 30:
    sys.exit('the recorded walk: %d frames, %g units' % (walk[1], walk[2]))
same = [p for p in played if abs(p[0][1] - walk[1]) <= 2 and abs(p[0][2] - walk[2]) <= 0.1 * -walk[2] and
        p[1][0] == attack[0] and abs(p[1][1] - attack[1]) <= 2]
if len(same) < 2:
    sys.exit('recorded a walk of %d frames (%g units) and attack %d; played back: %s' %
             (walk[1], walk[2], attack[0], played))
PY
  cat "$work"/frame.ppm.[2-5].text 2>/dev/null | grep -q ' Quit Game$' ||
    fail "the pause's Quit did not return to the mode select: $(cat "$work"/frame.ppm.[2-5].text 2>/dev/null)"
  # The down pressed while the pause faded out moved the mode select's
  # cursor from the practice to the customisation, whose help it shows.
  cat "$work"/frame.ppm.[2-5].text 2>/dev/null | grep -q " Set your fighters' taunts and win poses, look through your cards and edit your player card.$" ||
    fail "back from the pause's Quit the mode select's cursor did not take the down pressed on the way: $(cat "$work"/frame.ppm.[2-5].text 2>/dev/null)"
  ;;
mirror_gl)
  play_gl_pad mirror.pad $mirror_gl_frames "mirror" QEL_TEST_BATTLE_LOG=$work/battle.log
  [ "$(grep -c '^fighter side [01] chara 42 ' "$work/err")" -ge 2 ] ||
    fail "no mirror duel of fighter 42: $(grep -E '^(fighter|scene|pad)' "$work/err" | tail -n 12)"
  PYTHONPATH="$here" python3 "$here/mirror_frame.py" "$work/frame.ppm" "$work/battle.log" "$route_gl_width" \
    "$route_gl_height" || fail "the mirror duel's two sides are not told apart by their colours"
  ;;
mainmode_gl)
  play_gl_pad mainmode_gl.pad $mainmode_gl_frames "mainmode" QEL_TEST_TEXT_RECTS=1 QEL_TEST_WINDOWS=$work/windows
  python3 "$here/mainmode_frames.py" "$work/frame.ppm" "$work/windows" || fail "the main mode's screens are not drawn as they stand"
  ;;
mainmode)
  write_data
  start=$(now)
  QEL_GPU=null QEL_PAD_SCRIPT=$here/mainmode.pad QEL_HEADLESS_FRAMES=$mainmode_frames \
    QEL_TEST_UI_MISSES=$work/ui_misses "$exe" 2>"$work/err"
  code=$?
  echo "mainmode: $(since "$start") ms (at most $mainmode_frames frames)"
  [ "$code" -eq 0 ] || fail "exit code $code: $(tail -n 20 "$work/err")"
  check_ui_misses "$work/ui_misses"
  grep -E '^mainmode result ' "$work/err"
  # The result word: 2 a win, 0x08 the panel's first clear.
  results=$(sed -n 's/^mainmode result \([0-9]*\) .*/\1/p' "$work/err")
  [ "$(echo "$results" | grep -c .)" -eq 2 ] ||
    fail "not two main mode results: $(grep -E '^(scene|mainmode|pad)' "$work/err" | tail -n 12)"
  for result in $results; do
    [ $((result & 0x0A)) -eq 10 ] || fail "main mode result $result is not a won first clear"
  done
  if [ -n "$savedump" ]; then
    save=$(ls "$work"/qel/*/remote/MIRUQEL.S 2>/dev/null | head -n 1)
    [ -n "$save" ] || fail "the run wrote no save"
    "$savedump" "$save" 0 0 0 1 >"$work/save.txt" 2>&1 || fail "the save read back: $(cat "$work/save.txt")"
    for line in 'cleared 0 0 1' 'cleared 0 1 1'; do
      grep -q -x -- "$line" "$work/save.txt" || fail "the save lacks \"$line\": $(grep -E '^(panel|cleared)' "$work/save.txt" | tr '\n' ' ')"
    done
  fi
  ;;
throw)
  write_data
  for seed in 1 2; do
    # A save of its own: from the first run's the title would offer no
    # first battle, and the pad would take the mode select into the main
    # mode instead of the free battle.
    mkdir -p "$work/home.$seed" || fail "cannot make $work/home.$seed"
    start=$(now)
    XDG_DATA_HOME=$work/home.$seed QEL_SEED=$seed QEL_GPU=null QEL_PAD_SCRIPT=$here/throw.pad QEL_HEADLESS_FRAMES=$throw_frames \
      QEL_TEST_BATTLE_LOG=$work/log.$seed QEL_TEST_FRAME_OUT=$work/menu.$seed.ppm QEL_TEST_TEXT_RECTS=1 \
      "$exe" 2>"$work/err.$seed"
    code=$?
    echo "throw, seed $seed: $(since "$start") ms"
    [ "$code" -eq 0 ] || fail "seed $seed: exit code $code: $(tail -n 20 "$work/err.$seed")"
    grep -q '^battle winner ' "$work/err.$seed" || fail "seed $seed: no battle ended: $(grep -E '^(scene|round|battle) ' "$work/err.$seed")"
    grep -q '^scene 11 ' "$work/err.$seed" ||
      fail "seed $seed: the battle end menu was never reached: $(grep -E '^(scene|round|battle) ' "$work/err.$seed" | tail -n 20)"
    # The down pressed while the end menu faded out on "Battle Settings"
    # moved the offline battle menu's cursor from the free battle on.
    panel=$(grep -oE ' (Free|Team) Battle$' "$work/menu.$seed.ppm.text" 2>/dev/null | head -n 1)
    [ "$panel" = " Team Battle" ] ||
      fail "seed $seed: back in the offline battle menu the panel read \"${panel# }\", not \"Team Battle\": the down pressed on the way back was lost"
    # "offline <frame> | <x> <y> <z> life <life> action <id> | (side 1) | timer <t>"
    python3 - "$work/log.$seed" "$throw_longest_hold" <<'PY' >>"$work/throws" || fail "seed $seed: $(tail -n 1 "$work/throws")"
import sys
longest = int(sys.argv[2])
thrown = None
held = [0, 0]
seized = None
for line in open(sys.argv[1]):
    parts = line.split(' | ')
    if not line.startswith('offline ') or len(parts) < 3:
        continue
    sides = [p.split() for p in parts[1:3]]
    if len(sides[0]) < 7 or len(sides[1]) < 7:
        continue
    actions = [int(s[6]) for s in sides]
    life = [float.fromhex(s[4]) for s in sides]
    for side in range(2):
        held[side] = held[side] + 1 if actions[side] == 18 else 0
        if held[side] > longest:
            print('side %d seized for more than %d frames at duel frame %s' % (side, longest, line.split()[1]))
            sys.exit(1)
    if seized is None and sorted(actions) == [18, 127]:
        side = actions.index(18)
        seized = (line.split()[1], side, life[side])
    elif seized is not None and actions[seized[1]] != 18:
        if thrown is None and life[seized[1]] < seized[2]:
            thrown = 'side %d thrown at duel frame %s: life %g -> %g' % (seized[1], seized[0], seized[2], life[seized[1]])
        seized = None
print(thrown if thrown is not None else 'no throw landed')
PY
  done
  grep -q '^side [01] thrown at ' "$work/throws" || fail "no throw caught and landed in either battle"
  ;;
soak)
  write_data
  . "$here/soak_pad.sh"
  # shellcheck disable=SC2086
  write_soak_pad "$work/soak.pad" $soak_fighters
  start=$(now)
  QEL_SEED=$soak_seed QEL_GPU=null QEL_PAD_SCRIPT=$work/soak.pad QEL_HEADLESS_FRAMES=$soak_frames "$exe" 2>"$work/err"
  code=$?
  echo "soak: $(since "$start") ms (at most $soak_frames frames)"
  breaches=$(soak_breaches "$work/err" "$soak_seed" | grep -v '(known, ')
  [ -z "$breaches" ] || fail "the watch saw: $breaches"
  # A known breach of a fighter that played must still come: a mended one
  # takes its line out of watch_known.txt.
  while read -r tag known what; do
    case $tag in '#'* | '') continue ;; esac
    grep -qE "^fighter side [01] chara [0-9]+ $known " "$work/err" || continue
    grep -F -- "$what" "$work/err" | grep -q '(known, ' ||
      fail "the known breach of $known no longer comes (take it out of watch_known.txt): $what"
  done <"$here/watch_known.txt"
  [ "$code" -eq 0 ] || fail "exit code $code: $(tail -n 20 "$work/err")"
  # shellcheck disable=SC2086
  missing=$(soak_missing "$work/err" $soak_fighters)
  [ -z "$missing" ] || fail "fighters without their battle: $missing; $(grep -E '^(pad|fighter|round) ' "$work/err")"
  grep -E '^(fighter side 0|round) ' "$work/err"
  ;;
pad_script)
  write_data
  # name|script text|the message's file:line and reason
  while IFS='|' read -r name text message; do
    [ -n "$name" ] || continue
    printf '%b' "$text" >"$work/$name.pad"
    QEL_GPU=null QEL_PAD_SCRIPT=$work/$name.pad QEL_HEADLESS_FRAMES=5 "$exe" 2>"$work/err"
    code=$?
    [ "$code" -eq 6 ] || fail "$name: exit code $code, expected 6: $(cat "$work/err")"
    grep -q -F -- "QEL_PAD_SCRIPT: $work/$name.pad:$message" "$work/err" ||
      fail "$name: no message \"$work/$name.pad:$message\": $(cat "$work/err")"
    grep -q '^scene ' "$work/err" && fail "$name: the game started"
  done <<'CASES'
unknown_button|# pads\n10 0 b\n20 0 a+jump\n|3: unknown button "jump"
empty_button|10 0 a++b\n|1: empty button name in "a++b"
bad_frame|1x 0 a\n|1: bad frame "1x"
negative_frame|-4 0 a\n|1: bad frame "-4"
bad_pad|10 2 a\n|1: bad pad "2" (0 or 1)
missing_field|10 0 a\n\n20 1\n|3: expected "<frame> <pad> <buttons>", got "20 1"
extra_field|10 0 a b\n|1: expected "<frame> <pad> <buttons>", got "10 0 a b"
frame_back|10 0 a\n5 1 b\n8 0 -\n|3: frame 8 of pad 0 comes after frame 10
frame_back_in_part|1 0 a\n@scene 3\n10 0 a\n5 0 b\n|4: frame 5 of pad 0 comes after frame 10
bad_period|10 0 b every 1\n|1: bad period "1" (2 or more)
bad_every|10 0 b evry 5\n|1: expected "<frame> <pad> <buttons>", got "10 0 b evry 5"
walk_held|10 0 walk\n|1: "walk" goes with "every <n>"
unknown_directive|10 0 a\n@round 1\n|2: unknown directive "@round"
scene_fields|@scene\n|1: expected "@scene <id> [<n>]", got "@scene"
bad_scene|@scene 1x\n|1: bad scene "1x"
bad_count|@scene 7 0\n|1: bad entry count "0" (1 or more)
screen_fields|@screen 4 1 2\n|1: expected "@screen <id> [<n>]", got "@screen 4 1 2"
bad_screen|@screen x\n|1: bad screen "x"
bad_action_frame|@scene 7\nx1 capture\n|2: bad frame "x1"
CASES
  QEL_PAD_SCRIPT=$work/missing.pad QEL_HEADLESS_FRAMES=5 "$exe" 2>"$work/err"
  code=$?
  [ "$code" -eq 6 ] || fail "unreadable: exit code $code, expected 6"
  grep -q -F "QEL_PAD_SCRIPT: $work/missing.pad: cannot be read: No such file or directory" "$work/err" ||
    fail "unreadable: no message: $(cat "$work/err")"
  ;;
signal_hold)
  write_data
  for signal in TERM INT; do
    rm -f "$work/ready" "$work/release"
    mkfifo "$work/ready" "$work/release"
    QEL_GPU=null QEL_HEADLESS_FRAMES=100000 QEL_HOLD_FDS=3,4 "$exe" 3>"$work/ready" 4<"$work/release" 2>"$work/err" &
    pid=$!
    exec 5<"$work/ready" 6>"$work/release"
    read -r -n 1 -u 5 _ || fail "the instance never reached its first frame"
    signal_and_check "$pid" "$signal" "held at the first frame"
    exec 5<&- 6>&-
  done
  ;;
signal_load)
  write_data
  for signal in TERM INT; do
    # The boot root loads the boot's files.
    start_until_line '^scene 27 kxSceneBootRoot$' env QEL_GPU=null QEL_HEADLESS_FRAMES=100000 "$exe"
    signal_and_check "$game_pid" "$signal" "loading the boot"
  done
  ;;
signal_route)
  write_data
  for signal in TERM INT; do
    start_until_line "$route_signal_after" env QEL_GPU=null QEL_PAD_SCRIPT="$route_pad" QEL_HEADLESS_FRAMES=100000 "$exe"
    signal_and_check "$game_pid" "$signal" "on the route"
  done
  ;;
crawl)
  write_data
  # The first battle once: every crawl starts from a copy of its save.
  mkdir -p "$work/first" || fail "cannot make $work/first"
  XDG_DATA_HOME=$work/first QEL_GPU=null QEL_PAD_SCRIPT=$here/crawl_first.pad QEL_HEADLESS_FRAMES=20000 \
    "$exe" 2>"$work/first.err" || fail "the first battle's run: exit code $?: $(tail -n 5 "$work/first.err")"
  grep -q '^scene 49 ' "$work/first.err" ||
    fail "the first battle's run did not reach the mode select: $(grep -E '^(scene|round|battle) ' "$work/first.err" | tail -n 20)"
  for entry in 0 1 2 3 4 5 6 7; do
    cp -R "$work/first" "$work/crawl$entry" || fail "cannot copy the save to $work/crawl$entry"
    XDG_DATA_HOME=$work/crawl$entry QEL_GPU=null QEL_PAD_SCRIPT=$here/crawl.pad QEL_HEADLESS_FRAMES=60000 \
      QEL_TEST_CRAWL=$work/crawl$entry.txt QEL_TEST_CRAWL_ENTRY=$entry "$exe" 2>"$work/crawl$entry.err" ||
      fail "crawl of entry $entry: exit code $?: $(tail -n 5 "$work/crawl$entry.err")"
  done
  python3 - "$here/crawl_known.txt" "$work"/crawl[0-7].txt <<'EOF'
import sys
known = {}
for line in open(sys.argv[1]).read().splitlines():
    if line.strip() and not line.startswith('#'):
        tag, _, fault = line.partition(' ')
        known[fault] = tag
found, screens = [], 0
for report in sys.argv[2:]:
    lines = open(report).read().splitlines()
    for l in lines: print(l)
    # A crawl ends, or the run's frame limit cuts it short.
    if not lines or not lines[-1].startswith('crawl '):
        sys.exit('%s: the crawl did not end: %s' % (report, lines[-1] if lines else 'no report'))
    last = lines[-1].split()
    screens += int(last[1] if last[1] != 'cut' else last[-4])
    for l in lines:
        kind, _, rest = l.partition(' ')
        fields = rest.split(' | ')
        if kind in ('screen', 'key', 'lost') and fields[-1].startswith('fault '):
            for fault in fields[-1][len('fault '):].split('; '):
                found.append('%s: %s' % (fields[0], fault))
new = [f for f in found if f not in known]
gone = [f for f in known if f not in found]
print('crawl: %d screens, %d faults (%d known)' % (screens, len(found), len(known)))
for f in new: print('new fault: %s' % f)
# The screens a crawl reaches depend on the frames its files finish
# loading in (the build, the machine's load), so a known fault it did not
# come to is named, not failed on: a mended one is taken out by hand.
for f in gone: print('not reached or no longer found (take it out of crawl_known.txt once mended): %s %s' % (known[f], f))
if new: sys.exit(1)
EOF
  [ $? -eq 0 ] || fail "the crawl's faults are not the known ones"
  ;;
signal_box)
  [ -n "${DISPLAY:-}" ] || { echo "skipped: no display"; exit 77; }
  # The box needs SDL's X11 driver; the system GL libraries it unloads at
  # exit leave unattributable leak reports (see exe_test.sh's window case).
  export SDL_VIDEODRIVER=x11 ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
  write_data
  # Without its configuration the sound engine does not start: the audio
  # failure's box comes.
  rm -f "$work/data/sound/PC/config.zos3conf"
  for signal in TERM INT; do
    # Not headless: the audio failure's notice box opens beside the game,
    # which goes on without sound. The text goes to stderr right before the
    # box opens (in English: the settings name no game language); a signal
    # before or while it stands must end the game and the box alike.
    start_until_line '^SYSTEM ERROR: Failed to initialize the audio device\.$' env QEL_GPU=null "$exe"
    signal_and_check "$game_pid" "$signal" "with the message box"
    if command -v xwininfo >/dev/null && xwininfo -root -tree | grep -q '"SYSTEM ERROR"'; then
      fail "the message box stayed open"
    fi
  done
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
changed=$(gamedata_changed)
[ -z "$changed" ] || fail "a run wrote into the build's data folder through its links: $changed"
echo "ok: $case_name"
